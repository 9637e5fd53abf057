// Reading a part's XML through expat, a piece at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace office {

class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    // attributes: name, value, name, value..., then nullptr.
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// The value of attribute name (as written, prefix and all); nullptr when absent.
const char* Attribute(const char** attributes, std::string_view name);
// Reads the commonest form of an element that is skimmed straight from its
// bytes, past the handler's events, for a handler that has a faster way.
class TElementReader {
public:
    virtual ~TElementReader() = default;
    // The length of the element at bytes[0] when it is of the form read
    // here and whole; 0 leaves it to the skimmer.
    virtual std::size_t Measure(std::string_view bytes) = 0;
    // Reads the element Measure last took, as the handler would have.
    virtual void Read() = 0;
};

// A name without its namespace prefix: "x:c" -> "c".
std::string_view LocalName(std::string_view name);

class TXmlParser {
public:
    // fileName and part name the place in the message of a parse failure.
    TXmlParser(TXmlHandler& handler, std::string fileName, std::string part);
    ~TXmlParser();
    TXmlParser(const TXmlParser&) = delete;
    TXmlParser& operator=(const TXmlParser&) = delete;

    // Throws TFileError when the XML is not well-formed, or rethrows what a
    // handler threw.
    void Feed(std::string_view piece, bool last);
    // Parses a whole part.
    void ParseAll(std::string_view bytes) { Feed(bytes, true); }
    // Elements named name (as written, prefix and all) that are plain
    // (XmlSkim.h) are read past expat, which is most of the time a large
    // sheet part takes; the handler sees the same calls and a damaged part
    // the same message. A reader, when given, has the first go at each such
    // element. Call before the first Feed.
    void Skim(std::string_view name, TElementReader* reader = nullptr);
    // The bytes of the part read so far, by expat or skimmed; inside a
    // handler's call for a skimmed element, the place after the element.
    long long Position() const;

    struct TState;  // expat's callbacks reach it

private:
    TState* m_state;
};

}  // namespace office
