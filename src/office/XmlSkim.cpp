/*
 * Reads one plain element, with whatever is nested in it, in two steps. Scan walks the bytes once,
 * checks them and records start tags, end tags and texts as offsets; the handler hears nothing
 * until Emit replays that record in document order. A scan that ends in NeedMore or Other has
 * therefore had no effect on the handler, and the same bytes can still go to expat. The record
 * lives in the members and is cleared by the next Scan, so Emit has to come between a Scan that
 * returned Whole and the one after it.
 */
#include "XmlSkim.h"

#include <cstring>

#include "XmlPlainChars.h"

namespace office {
using plain::Is;
using plain::kName;
using plain::kNameStart;
using plain::kSpace;
using plain::kText;
using plain::kValue;

TXmlSkimmer::TResult TXmlSkimmer::Scan(std::string_view bytes, std::size_t& end) {
    m_events.clear();
    m_attributes.clear();
    m_open.clear();
    const std::size_t size = bytes.size();
    const char* const b = bytes.data();
    std::size_t i = 0;
    // A name that runs into the end of the bytes counts as read, though it may be cut short: the
    // check for the character after it then finds i at size and gives NeedMore.
    const auto name = [&](TRange& range) {
        range.Begin = i;
        if (i >= size || !Is(b[i], kNameStart)) {
            return false;
        }
        while (++i < size && Is(b[i], kName)) {
        }
        range.End = i;
        return true;
    };
    const auto spaces = [&] {
        const std::size_t from = i;
        while (i < size && Is(b[i], kSpace)) {
            ++i;
        }
        return i > from;
    };
    // Every failure at the end of the bytes may be a cut, not a fault.
    const auto stop = [&] { return i >= size ? TResult::NeedMore : TResult::Other; };

    for (;;) {
        // Here i is at a '<'.
        ++i;
        if (i < size && b[i] == '/') {
            ++i;
            TRange closing{};
            if (!name(closing)) {
                return stop();
            }
            spaces();
            if (i >= size || b[i] != '>') {
                return stop();
            }
            if (m_open.empty()) {
                return TResult::Other;  // closes an element expat holds open
            }
            const TRange open = m_open.back();
            if (std::string_view(b + open.Begin, open.End - open.Begin) !=
                std::string_view(b + closing.Begin, closing.End - closing.Begin)) {
                return TResult::Other;
            }
            m_open.pop_back();
            m_events.push_back({TEvent::End, closing, 0, 0, false});
            ++i;
        } else {
            // Both indexes count entries of m_attributes, where an attribute takes two: after an
            // outer tag with one attribute, a tag with two runs from 2 to 6.
            TEvent start{TEvent::Start, {}, m_attributes.size(), 0, false};
            if (!name(start.Name)) {
                return stop();
            }
            for (;;) {
                const bool spaced = spaces();
                if (i >= size) {
                    return TResult::NeedMore;
                }
                if (b[i] == '>' || b[i] == '/') {
                    break;
                }
                TRange attribute{};
                // Attributes must be set apart by a blank: a="1"b="2" is not well-formed.
                if (!spaced || !name(attribute)) {
                    return stop();
                }
                spaces();
                if (i >= size || b[i] != '=') {
                    return stop();
                }
                ++i;
                spaces();
                if (i >= size || (b[i] != '"' && b[i] != '\'')) {
                    return stop();
                }
                const char quote = b[i++];
                TRange value{i, i};
                // A tab or line feed also ends this loop, for lack of kValue: expat would hand it
                // on as a space, which an offset into the raw bytes cannot show.
                while (i < size && b[i] != quote && Is(b[i], kValue)) {
                    ++i;
                }
                if (i >= size || b[i] != quote) {
                    return stop();
                }
                value.End = i++;
                const std::string_view added(b + attribute.Begin, attribute.End - attribute.Begin);
                // A repeated name is not well-formed, so expat gets to report it. The search
                // starts at this tag's own first entry, as other tags may use the same name.
                for (std::size_t a = start.Attributes; a < m_attributes.size(); a += 2) {
                    const TRange& other = m_attributes[a];
                    if (std::string_view(b + other.Begin, other.End - other.Begin) == added) {
                        return TResult::Other;
                    }
                }
                m_attributes.push_back(attribute);
                m_attributes.push_back(value);
            }
            start.AttributeEnd = m_attributes.size();
            if (b[i] == '/') {
                if (++i >= size) {
                    return TResult::NeedMore;
                }
                if (b[i] != '>') {
                    return TResult::Other;
                }
                start.Empty = true;
                m_events.push_back(start);
                // An empty element never enters m_open; if it is the outermost, the check below
                // ends the scan here.
                m_events.push_back({TEvent::End, start.Name, 0, 0, false});
            } else {
                m_events.push_back(start);
                m_open.push_back(start.Name);
            }
            ++i;
        }
        if (m_open.empty()) {
            end = i;
            return TResult::Whole;
        }
        const std::size_t text = i;
        while (i < size && Is(b[i], kText)) {
            ++i;
        }
        if (i >= size) {
            return TResult::NeedMore;
        }
        // A '<' that is the last byte held passes this test; the next round then runs out of bytes
        // and gives NeedMore.
        if (b[i] != '<' || (i + 1 < size && (b[i + 1] == '!' || b[i + 1] == '?'))) {
            return TResult::Other;
        }
        if (i > text) {
            m_events.push_back({TEvent::Text, {text, i}, 0, 0, false});
        }
    }
}

void TXmlSkimmer::Emit(char* bytes, TXmlHandler& handler) {
    // Every terminator written lands on a delimiter already read past.
    for (const TEvent& event : m_events) {
        const std::string_view name(bytes + event.Name.Begin, event.Name.End - event.Name.Begin);
        switch (event.Kind) {
            case TEvent::Start:
                m_pointers.clear();
                // Names and values alike are terminated, since the handler gets them as bare
                // pointers. Element names and texts go out as views with a length and no NUL after
                // them.
                for (std::size_t a = event.Attributes; a < event.AttributeEnd; ++a) {
                    bytes[m_attributes[a].End] = '\0';
                    m_pointers.push_back(bytes + m_attributes[a].Begin);
                }
                m_pointers.push_back(nullptr);
                handler.Start(name, m_pointers.data());
                break;
            case TEvent::End:
                handler.End(name);
                break;
            case TEvent::Text:
                handler.Text(name);
                break;
        }
    }
}

}  // namespace office
