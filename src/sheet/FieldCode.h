// Fields of a text the journal keeps (a sheet's charts, its names): each
// field its length, ":" and its bytes, so that a field of any characters
// reads back.
#pragma once

#include <string>
#include <string_view>

void PutField(std::string& code, std::string_view field);
// Takes the first field off code; false when code begins with none.
bool TakeField(std::string_view& code, std::string& field);
// A field that is a number from low to high.
bool TakeNumber(std::string_view& code, int& number, int low, int high);
