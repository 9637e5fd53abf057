#include "Xml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "FileError.h"
#include "XmlSkim.h"

namespace office {

struct TXmlParser::TState {
    XML_Parser Parser = nullptr;
    TXmlHandler* Handler = nullptr;
    std::string FileName;
    std::string Part;
    std::exception_ptr Thrown;

    // Skimming: "<name" of the elements to skim, or empty.
    std::string Opening;
    TElementReader* Reader = nullptr;
    bool SkimAllowed = true;  // a document type may add attributes expat would give
    long long Fed = 0;        // bytes handed to expat
    long long Skimmed = 0;    // bytes read past it
    long long TagEnd = -1;    // where expat's last start or end tag ended
    long Depth = 0;           // elements expat holds open
    std::string Pending;      // bytes neither skimmed nor handed to expat yet
    unsigned long SkippedLines = 0;
    // An element cut off by the end of the bytes is scanned again only once
    // this many are held from its start, so that one coming in many small
    // pieces is scanned a few times, not once a piece.
    std::size_t WaitFor = 0;
    TXmlSkimmer Skimmer;

    void Parse(const char* bytes, std::size_t size, bool last);
    // Reads the plain elements at Pending[at], with the blanks between; returns
    // where it stopped and whether the bytes ran out there.
    std::size_t SkimFrom(std::size_t at, bool& needMore);
    // The place after the '>' that ends a tag and is followed, blanks aside,
    // by the opening of an element to skim; past `after`, npos if none.
    std::size_t NextCut(std::size_t after) const;
};

namespace {

// A handler's exception cannot cross expat's C frames: it is kept, the parse
// stopped, and the exception rethrown after XML_Parse returns.
template <typename Call>
void Guarded(void* data, Call call) {
    auto* state = static_cast<TXmlParser::TState*>(data);
    if (state->Thrown) {
        return;
    }
    try {
        call(*state->Handler);
    } catch (...) {
        state->Thrown = std::current_exception();
        XML_StopParser(state->Parser, XML_FALSE);
    }
}

// Expat stands between two tags at the end of what it has read: nothing of
// a token is buffered, so bytes may go past it.
void NoteTag(TXmlParser::TState& state) {
    state.TagEnd = static_cast<long long>(XML_GetCurrentByteIndex(state.Parser)) +
                   XML_GetCurrentByteCount(state.Parser);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// An element's longest stretch held back to be skimmed whole; a longer one
// goes to expat, so a part's bytes are never all in memory at once.
constexpr std::size_t kLongestSkimmed = std::size_t{1} << 20;
// Bytes kept back for a cut that may straddle two pieces.
constexpr std::size_t kCutTail = 256;

}  // namespace

const char* Attribute(const char** attributes, std::string_view name) {
    for (; *attributes != nullptr; attributes += 2) {
        if (name == attributes[0]) {
            return attributes[1];
        }
    }
    return nullptr;
}

std::string_view LocalName(std::string_view name) {
    // Names are short: a plain loop beats a call to memchr for each.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':') {
            return name.substr(i + 1);
        }
    }
    return name;
}

TXmlParser::TXmlParser(TXmlHandler& handler, std::string fileName, std::string part)
    : m_state(new TState) {
    m_state->Parser = XML_ParserCreate("UTF-8");
    m_state->Handler = &handler;
    m_state->FileName = std::move(fileName);
    m_state->Part = std::move(part);
    if (m_state->Parser == nullptr) {
        delete m_state;
        throw std::bad_alloc();
    }
    XML_SetUserData(m_state->Parser, m_state);
    XML_SetElementHandler(
        m_state->Parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* state = static_cast<TState*>(data);
            ++state->Depth;
            NoteTag(*state);
            Guarded(data, [&](TXmlHandler& h) { h.Start(name, attributes); });
        },
        [](void* data, const XML_Char* name) {
            auto* state = static_cast<TState*>(data);
            --state->Depth;
            NoteTag(*state);
            Guarded(data, [&](TXmlHandler& h) { h.End(name); });
        });
    XML_SetStartDoctypeDeclHandler(
        m_state->Parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            static_cast<TState*>(data)->SkimAllowed = false;
        });
    XML_SetCharacterDataHandler(m_state->Parser, [](void* data, const XML_Char* text, int length) {
        Guarded(data, [&](TXmlHandler& h) {
            h.Text(std::string_view(text, static_cast<std::size_t>(length)));
        });
    });
}

TXmlParser::~TXmlParser() {
    XML_ParserFree(m_state->Parser);
    delete m_state;
}

void TXmlParser::Skim(std::string_view name, TElementReader* reader) {
    m_state->Opening.assign(1, '<').append(name);
    m_state->Reader = reader;
}

long long TXmlParser::Position() const {
    return m_state->Fed + m_state->Skimmed;
}

void TXmlParser::TState::Parse(const char* bytes, std::size_t size, bool last) {
    do {
        const std::size_t chunk =
            std::min(size, static_cast<std::size_t>(std::numeric_limits<int>::max()));
        const bool final = last && chunk == size;
        const XML_Status status = XML_Parse(Parser, bytes, static_cast<int>(chunk), final);
        Fed += static_cast<long long>(chunk);
        if (Thrown) {
            std::rethrow_exception(Thrown);
        }
        if (status != XML_STATUS_OK) {
            ThrowDamaged(FileName,
                         "its part " + Part + " is not well-formed XML (line " +
                             WithThousands(XML_GetCurrentLineNumber(Parser) + SkippedLines) + ": " +
                             XML_ErrorString(XML_GetErrorCode(Parser)) + ")");
        }
        bytes += chunk;
        size -= chunk;
    } while (size > 0);
}

std::size_t TXmlParser::TState::SkimFrom(std::size_t at, bool& needMore) {
    needMore = false;
    for (;;) {
        std::size_t element = at;
        while (element < Pending.size() && IsBlank(Pending[element])) {
            ++element;
        }
        const std::string_view rest = std::string_view(Pending).substr(element);
        if (rest.size() <= Opening.size()) {
            needMore = Opening.starts_with(rest);
            return at;
        }
        const char after = rest[Opening.size()];
        if (!rest.starts_with(Opening) || !(IsBlank(after) || after == '>' || after == '/')) {
            return at;
        }
        std::size_t end = Reader != nullptr ? Reader->Measure(rest) : 0;
        const bool direct = end > 0;
        if (!direct) {
            const TXmlSkimmer::TResult result = Skimmer.Scan(rest, end);
            if (result != TXmlSkimmer::TResult::Whole) {
                needMore = result == TXmlSkimmer::TResult::NeedMore;
                return at;
            }
        }
        const std::size_t next = element + end;
        SkippedLines += static_cast<unsigned long>(
            std::count(Pending.begin() + static_cast<std::ptrdiff_t>(at),
                       Pending.begin() + static_cast<std::ptrdiff_t>(next), '\n'));
        Skimmed += static_cast<long long>(next - at);
        if (element > at) {
            Handler->Text(std::string_view(Pending).substr(at, element - at));
        }
        if (direct) {
            Reader->Read();
        } else {
            Skimmer.Emit(Pending.data() + element, *Handler);
        }
        at = next;
    }
}

std::size_t TXmlParser::TState::NextCut(std::size_t after) const {
    for (std::size_t found = Pending.find(Opening, after + 1); found != std::string::npos;
         found = Pending.find(Opening, found + 1)) {
        std::size_t cut = found;
        while (cut > after && IsBlank(Pending[cut - 1])) {
            --cut;
        }
        if (cut > after && Pending[cut - 1] == '>') {
            return cut;
        }
    }
    return std::string::npos;
}

void TXmlParser::Feed(std::string_view piece, bool last) {
    TState& s = *m_state;
    if (s.Opening.empty()) {
        s.Parse(piece.data(), piece.size(), last);
        return;
    }
    s.Pending.append(piece);
    std::size_t at = 0;
    for (;;) {
        if (s.SkimAllowed && s.Depth > 0 && s.TagEnd == s.Fed) {
            if (!last && s.Pending.size() - at < s.WaitFor) {
                break;
            }
            bool needMore = false;
            at = s.SkimFrom(at, needMore);
            const std::size_t held = s.Pending.size() - at;
            if (needMore && !last && held <= kLongestSkimmed) {
                s.WaitFor = std::min(2 * held, kLongestSkimmed + 1);
                break;
            }
            s.WaitFor = 0;
        }
        const std::size_t cut = s.NextCut(at);
        if (cut != std::string::npos) {
            s.Parse(s.Pending.data() + at, cut - at, false);
            at = cut;
            continue;
        }
        const std::size_t keep = last ? 0 : std::min(kCutTail, s.Pending.size() - at);
        s.Parse(s.Pending.data() + at, s.Pending.size() - at - keep, last);
        at = s.Pending.size() - keep;
        break;
    }
    s.Pending.erase(0, at);
}

}  // namespace office
