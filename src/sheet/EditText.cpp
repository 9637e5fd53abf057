#include "EditText.h"

#include "FormatText.h"
#include "TypedText.h"
#include "engine/uniFonksiyon.h"

std::optional<std::string> DatedEditText(std::string_view stored, const TCellFormat& format,
                                         const TNumberForms& forms) {
    if (!format.IsDateOrTime() || !uniFonksiyon::IsNumberText(stored, forms.DecimalSeparator)) {
        return std::nullopt;
    }
    // The cell's own pattern first (a short date), then ISO, which every
    // locale reads.
    for (const TCellFormat& shape : {format, TCellFormat::Dated(format.Kind)}) {
        std::string drawn = FormatValue(stored, shape, forms);
        if (ReadTyped(drawn, format, forms).Value == stored) {
            return drawn;
        }
    }
    return std::nullopt;
}
