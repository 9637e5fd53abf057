// A block of texts as an HTML table, as other programs put a copied block
// on the clipboard beside its plain text, and the first table of an HTML
// text read back into rows of cell texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace html {

// The start and the end of a table; each row between is begun by
// AppendRowStart and ended by AppendRowEnd.
void AppendTableStart(std::string& out);
void AppendTableEnd(std::string& out);
void AppendRowStart(std::string& out);
void AppendRowEnd(std::string& out);
// One cell holding text (UTF-8), escaped; a number stands at the right as
// drawn. A line break in text is a <br>.
void AppendCell(std::string& out, std::string_view text, bool number);

// The rows of the first table in text, each a list of its cells' texts
// (tags dropped, character references decoded, blanks run together as HTML
// shows them, <br> a line break, a cell spanning columns followed by empty
// ones); nullopt when text holds no table.
std::optional<std::vector<std::vector<std::string>>> ReadFirstTable(std::string_view text);

}  // namespace html
