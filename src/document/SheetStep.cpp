/*
 * Turns a sheet step into one line of text and reads such a line back. Both directions share one
 * table of words, so a kind is spelled the same way in each. A line is the word, the index, and
 * then either the target place of a move or a name, with single blanks between them. The name
 * comes last and is taken whole, which lets it hold blanks itself. The reader refuses a line with
 * a missing or left-over part.
 */
#include "SheetStep.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

using TKind = TSheetStep::TKind;

constexpr std::array<std::pair<TKind, std::string_view>, 6> kWords{{
    {TKind::Show, "show"},
    {TKind::Insert, "insert"},
    {TKind::Remove, "remove"},
    {TKind::Rename, "rename"},
    {TKind::Move, "move"},
    {TKind::Duplicate, "duplicate"},
}};

bool Named(TKind kind) {
    return kind == TKind::Insert || kind == TKind::Rename || kind == TKind::Duplicate;
}

// Reads a number and the blank after it from the front of text.
std::optional<int> TakeNumber(std::string_view& text, bool last) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a minus sign and reports a number too large for int as an error, so both
    // end here as no step.
    if (error != std::errc() || number < 0) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (last) {
        return text.empty() ? std::optional<int>(number) : std::nullopt;
    }
    if (text.empty() || text.front() != ' ') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    return number;
}

}  // namespace

std::string SheetStepCode(const TSheetStep& step) {
    std::string code;
    for (const auto& [kind, word] : kWords) {
        if (kind == step.Kind) {
            code = word;
        }
    }
    code += ' ' + std::to_string(step.Index);
    if (step.Kind == TKind::Move) {
        code += ' ' + std::to_string(step.To);
    }
    if (Named(step.Kind)) {
        code += ' ' + step.Name;
    }
    return code;
}

std::optional<TSheetStep> SheetStepFromCode(std::string_view code) {
    TSheetStep step;
    bool known = false;
    for (const auto& [kind, word] : kWords) {
        // The blank after the word is required: "rename 2 My notes" leaves "2 My notes", while
        // "renamed 2" matches nothing.
        if (code.starts_with(word) && code.size() > word.size() && code[word.size()] == ' ') {
            step.Kind = kind;
            code.remove_prefix(word.size() + 1);
            known = true;
            break;
        }
    }
    if (!known) {
        return std::nullopt;
    }
    const bool named = Named(step.Kind);
    const bool moved = step.Kind == TKind::Move;
    const auto index = TakeNumber(code, !named && !moved);
    if (!index) {
        return std::nullopt;
    }
    step.Index = *index;
    if (moved) {
        const auto to = TakeNumber(code, true);
        if (!to) {
            return std::nullopt;
        }
        step.To = *to;
    }
    if (named) {
        // "insert 0 " with nothing after the blank is refused, so a step that carries a name has
        // at least one character of it.
        if (code.empty()) {
            return std::nullopt;
        }
        step.Name = std::string(code);
    } else if (!code.empty()) {
        return std::nullopt;
    }
    return step;
}
