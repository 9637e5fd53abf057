// Reading the plainest XML without expat: an element whose markup is ASCII
// names, attributes quoted without '&' or '<', and texts of printable ASCII
// with no reference, comment, CDATA, processing instruction or carriage
// return. In that form every well-formed element reads one way only, and
// the check here is as strict as expat's, so skimming such elements past
// expat changes neither what a handler sees nor which parts are refused.
// Anything else is left to expat. A sheet's rows of numbers are all of
// this form and most of a large part's bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Xml.h"

namespace office {

class TXmlSkimmer {
public:
    enum class TResult {
        Whole,     // one plain element, well-formed, ends at `end`
        NeedMore,  // plain so far, cut off by the end of the bytes
        Other,     // not plain or not well-formed: expat's to read
    };

    // Scans the element starting at bytes[0] (a '<').
    TResult Scan(std::string_view bytes, std::size_t& end);
    // Hands the element Scan last found whole to handler as expat would;
    // bytes must be the same, and are written into (names and values get
    // their terminating NULs in place).
    void Emit(char* bytes, TXmlHandler& handler);

private:
    struct TRange {
        std::size_t Begin;
        std::size_t End;
    };
    struct TEvent {
        enum { Start, End, Text } Kind;
        TRange Name;               // Start and End; Text: the text
        std::size_t Attributes;    // Start: the first of its attributes in m_attributes
        std::size_t AttributeEnd;  // Start: one past its last
        bool Empty;                // Start: <name/>, its End follows at once
    };

    std::vector<TEvent> m_events;
    std::vector<TRange> m_attributes;  // name, value, name, value...
    std::vector<TRange> m_open;        // the names of the elements still open
    std::vector<const char*> m_pointers;
};

}  // namespace office
