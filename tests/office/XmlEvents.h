// What a TXmlParser hands its handler, as one text, and the message it
// throws: two parses of the same bytes compare as two strings.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "office/FileError.h"
#include "office/Xml.h"

namespace office_test {

class TXmlEvents : public office::TXmlHandler {
public:
    std::string Log;

    void Start(std::string_view name, const char** attributes) override {
        FlushText();
        Log += "<" + std::string(name);
        for (; *attributes != nullptr; attributes += 2) {
            Log += " " + std::string(attributes[0]) + "=[" + attributes[1] + "]";
        }
        Log += ">";
    }
    void End(std::string_view name) override {
        FlushText();
        Log += "</" + std::string(name) + ">";
    }
    // Expat may split a text anywhere, so pieces are joined.
    void Text(std::string_view text) override { m_text += text; }
    void FlushText() {
        if (!m_text.empty()) {
            Log += "{" + m_text + "}";
            m_text.clear();
        }
    }

private:
    std::string m_text;
};

// The events and the message of parsing xml fed in pieces of pieceSize
// bytes, skimming the elements named skim (none when empty).
inline std::string ParsedXml(std::string_view xml, std::string_view skim, std::size_t pieceSize) {
    TXmlEvents events;
    office::TXmlParser parser(events, "sheet.xlsx", "xl/worksheets/sheet1.xml");
    if (!skim.empty()) {
        parser.Skim(skim);
    }
    try {
        for (std::size_t at = 0; at < xml.size(); at += pieceSize) {
            parser.Feed(xml.substr(at, std::min(pieceSize, xml.size() - at)), false);
        }
        parser.Feed({}, true);
    } catch (const office::TFileError& error) {
        events.FlushText();
        return events.Log + " ! " + error.what();
    }
    events.FlushText();
    return events.Log;
}

}  // namespace office_test
