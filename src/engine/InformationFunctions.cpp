// The information functions: the IS functions, which, like IFERROR, take
// their argument's error as an answer rather than failing.
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

Value IsError(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed));
}

template <Value::Kind kind>
Value IsKind(const Call& call) {
    return Value::Truth(!call[0].Is(Argument::Kind::Failed) && ValueOf(call, 0).Is(kind));
}

constexpr Function kInformation[] = {
    {.name = "ISERROR", .fewest = 1, .most = 1, .catches = Catches::Errors, .handler = IsError},
    {.name = "ISBLANK",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Empty>},
    {.name = "ISNUMBER",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Number>},
    {.name = "ISTEXT",
     .fewest = 1,
     .most = 1,
     .catches = Catches::Errors,
     .handler = IsKind<Value::Kind::Text>},
};

}  // namespace

FunctionList InformationFunctions() {
    return {FunctionCategory::Information, std::begin(kInformation), std::end(kInformation)};
}

}  // namespace uniFonksiyon::detail
