/*
 * Picks the reader for a file and the writer for a name. For reading, the bytes are asked first
 * about compound files, then the extension decides, and only an extension not known here sends the
 * question back to the bytes, to recognise a renamed zip. For writing, the extension alone
 * decides.
 */
#include "FileFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "FileError.h"

namespace office {
namespace {

// An OLE2 compound file: the older binary formats, and the container that
// holds a password-protected .xlsx (its stream "EncryptedPackage").
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kZip = "PK\x03\x04";
constexpr std::string_view kEmptyZip = "PK\x05\x06";

// The lower-case extension without its dot, looked for only after the last slash of either kind,
// so a dot in a folder's name does not count. A name whose only dot comes first, such as ".csv",
// has none.
std::string Extension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    std::string extension(fileName.substr(dot + 1));
    // std::tolower needs a value that fits unsigned char; a plain char may be negative for bytes
    // from 0x80.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A directory entry's name in a compound file is UTF-16LE.
bool HoldsStreamNamed(std::string_view bytes, std::string_view name) {
    // Each ASCII character is followed by a zero byte, its UTF-16LE form; other characters would
    // not be converted correctly, so name must be ASCII.
    std::string wide;
    for (const char c : name) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != std::string_view::npos;
}

}  // namespace

TFileFormat FormatToRead(std::string_view fileName, std::string_view bytes) {
    const std::string name(fileName);
    // Comes before the extension, since an encrypted workbook is still named .xlsx but is no zip.
    if (IsCompoundFile(bytes)) {
        if (HoldsStreamNamed(bytes, "EncryptedPackage")) {
            ThrowPasswordProtected(name);
        }
        throw TFileError(name +
                         " is in the older binary .xls format; gridcalc reads .csv, .tsv, .xlsx "
                         "and .ods (save it as .xlsx or .ods first)");
    }
    const std::string extension = Extension(fileName);
    if (extension.empty() || extension == "csv" || extension == "tsv" || extension == "tab" ||
        extension == "txt") {
        return TFileFormat::Csv;
    }
    if (extension == "xlsx" || extension == "xlsm") {
        return TFileFormat::OfficeOpenXml;
    }
    if (extension == "ods") {
        return TFileFormat::OpenDocument;
    }
    // In a zip, the first entry's name starts at byte 30. "mimetype" takes 8 bytes and, with no
    // extra field, its content follows at 38 and is 46 long, hence the 84 bytes needed.
    if (bytes.starts_with(kZip) || bytes.starts_with(kEmptyZip)) {
        // Renamed files: an OpenDocument zip opens with its stored mimetype.
        if (bytes.size() >= 84 && bytes.substr(30, 8) == "mimetype" &&
            bytes.substr(38, 46) == "application/vnd.oasis.opendocument.spreadsheet") {
            return TFileFormat::OpenDocument;
        }
        // Entry names stand uncompressed in a zip, so a plain search finds the workbook's part.
        if (bytes.find("xl/workbook.xml") != std::string_view::npos) {
            return TFileFormat::OfficeOpenXml;
        }
    }
    throw TFileError(name + ": gridcalc reads .csv, .tsv, .xlsx and .ods");
}

bool IsCompoundFile(std::string_view bytes) {
    return bytes.starts_with(kCompoundFile);
}

// Never throws: an extension that FormatToRead would refuse is written as CSV here.
TFileFormat FormatToWrite(std::string_view fileName) {
    const std::string extension = Extension(fileName);
    if (extension == "xlsx" || extension == "xlsm") {
        return TFileFormat::OfficeOpenXml;
    }
    if (extension == "ods") {
        return TFileFormat::OpenDocument;
    }
    return TFileFormat::Csv;
}

}  // namespace office
