/*
 * Carries defined names between the two file formats and gridcalc's language by treating each
 * definition as a formula. Reading checks the name first, then translates the text, and a failure
 * of either gives no name. Writing translates back and wraps the result in XML. Definitions are
 * held without "=", so reading strips it and writing puts it back.
 */
#include "FileNames.h"

#include "FormulaTranslation.h"
#include "XmlWriting.h"
#include "engine/uniFonksiyon.h"

namespace office {

namespace {

std::optional<TFileName> Named(std::string_view name, const TTranslation& translated, int sheet) {
    // An empty definition translates to a lone "=", which has no Reason but leaves nothing to
    // define.
    if (!translated.Reason.empty() || translated.Formula.size() < 2) {
        return std::nullopt;
    }
    return TFileName{std::string(name), translated.Formula.substr(1), sheet};
}

bool Acceptable(std::string_view name) {
    return !name.starts_with("_xlnm.") && uniFonksiyon::DefinedNameRefusal(name).empty();
}

}  // namespace

std::optional<TFileName> NameFromOfficeOpenXml(std::string_view name, std::string_view text,
                                               int sheet, char decimalSeparator) {
    if (!Acceptable(name)) {
        return std::nullopt;
    }
    return Named(name, FromOfficeOpenXml(text, decimalSeparator), sheet);
}

std::optional<TFileName> NameFromOpenDocument(std::string_view name, std::string_view text,
                                              bool range, int sheet, char decimalSeparator) {
    if (!Acceptable(name)) {
        return std::nullopt;
    }
    std::string formula;
    if (range) {
        // The address is what a bracketed reference holds inside, so $Sheet1.$A$1:.$A$3 becomes
        // of:=[$Sheet1.$A$1:.$A$3] and takes the same path as an expression.
        formula = "of:=[" + std::string(text) + "]";
    } else if (text.starts_with("of:=")) {
        formula = std::string(text);
    } else {
        // FromOpenDocument refuses a text with neither "of:=" nor "=" in front, so a bare [.A1]*2
        // needs the prefix.
        formula = "of:=" + std::string(text.starts_with("=") ? text.substr(1) : text);
    }
    return Named(name, FromOpenDocument(formula, decimalSeparator), sheet);
}

std::string DefinedNamesXml(const std::vector<TFileName>& names, char decimalSeparator) {
    std::string xml;
    for (const TFileName& name : names) {
        xml += "<definedName name=\"";
        AppendXml(xml, name.Name);
        xml += '"';
        if (name.Sheet >= 0) {
            xml += " localSheetId=\"" + std::to_string(name.Sheet) + "\"";
        }
        xml += '>';
        AppendXml(xml, ToOfficeOpenXml("=" + name.Definition, decimalSeparator));
        xml += "</definedName>";
    }
    return xml;
}

std::string NamedExpressionsXml(const std::vector<TFileName>& names, int sheet,
                                const std::string& baseSheet, char decimalSeparator) {
    std::string xml;
    for (const TFileName& name : names) {
        if (name.Sheet != sheet) {
            continue;
        }
        // ToOpenDocument starts its result with "of:=", the four characters that body skips.
        const std::string formula = ToOpenDocument("=" + name.Definition, decimalSeparator);
        // of:=[$Rates.$B$2] alone is a range's address; anything else an
        // expression.
        const std::string_view body = std::string_view(formula).substr(4);
        // The first "]" must also be the last character: [$A.$A$1]+[$A.$A$2] begins and ends like
        // a range but is a sum. A reference without a sheet, [.$A$1], has no "$" after the bracket
        // and goes out as an expression.
        const bool range =
            body.starts_with("[$") && body.ends_with(']') && body.find(']') == body.size() - 1;
        xml += range ? "<table:named-range table:name=\"" : "<table:named-expression table:name=\"";
        AppendXml(xml, name.Name);
        xml += "\" table:base-cell-address=\"$";
        AppendXml(xml, baseSheet);
        xml += ".$A$1\" ";
        xml += range ? "table:cell-range-address=\"" : "table:expression=\"";
        // Calc writes an expression without its namespace, and reads it so.
        AppendXml(xml, range ? body.substr(1, body.size() - 2) : body);
        xml += "\"/>";
    }
    return xml.empty() ? xml : "<table:named-expressions>" + xml + "</table:named-expressions>";
}

}  // namespace office
