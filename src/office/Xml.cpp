#include "Xml.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <limits>

#include "FileError.h"

namespace office {

struct TXmlParser::TState {
    XML_Parser Parser = nullptr;
    TXmlHandler* Handler = nullptr;
    std::string FileName;
    std::string Part;
    std::exception_ptr Thrown;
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
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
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
            Guarded(data, [&](TXmlHandler& h) { h.Start(name, attributes); });
        },
        [](void* data, const XML_Char* name) {
            Guarded(data, [&](TXmlHandler& h) { h.End(name); });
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

void TXmlParser::Feed(std::string_view piece, bool last) {
    do {
        const std::size_t size =
            std::min(piece.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()));
        const bool final = last && size == piece.size();
        const XML_Status status =
            XML_Parse(m_state->Parser, piece.data(), static_cast<int>(size), final);
        if (m_state->Thrown) {
            std::rethrow_exception(m_state->Thrown);
        }
        if (status != XML_STATUS_OK) {
            ThrowDamaged(m_state->FileName,
                         "its part " + m_state->Part + " is not well-formed XML (line " +
                             WithThousands(XML_GetCurrentLineNumber(m_state->Parser)) + ": " +
                             XML_ErrorString(XML_GetErrorCode(m_state->Parser)) + ")");
        }
        piece.remove_prefix(size);
    } while (!piece.empty());
}

}  // namespace office
