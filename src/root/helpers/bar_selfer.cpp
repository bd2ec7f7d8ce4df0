/*
 * Turns a value and its maximum into a fill fraction and a text, and skips both while neither
 * number has moved by more than 0.001 since the last redraw.
 */
#include "root/helpers/bar_selfer.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "root/helpers/comparisons.h"
#include "root/helpers/number_text.h"

namespace {

bool IsUnchanged(double value, double drawn) {
    return FunctionsNeeded::ApproximatelyEqualEpsilon(value, drawn, 0.001);
}

}  // namespace

BarSelfer::BarSelfer(Handle<Image> barImage, Handle<Label> barText, BarTextFormat barTextFormat, std::string format,
                     std::string suffix)
    : BarImage(barImage),
      BarText(barText),
      barTextFormat(barTextFormat),
      format(std::move(format)),
      suffix(std::move(suffix)) {}

void BarSelfer::ManageBar(double currentValue, double maxValue) {
    // The cached values start as not-a-number, which equals nothing, so the first call draws. They
    // are updated only on a redraw, so a slow drift adds up until it shows.
    if (IsUnchanged(currentValue, cachedCurrentValue_) && IsUnchanged(maxValue, cachedMaxValue_)) return;
    cachedCurrentValue_ = currentValue;
    cachedMaxValue_ = maxValue;
    // A maximum of zero or less empties the bar instead of dividing by it.
    if (BarImage) BarImage->fillAmount = maxValue > 0 ? static_cast<float>(currentValue / maxValue) : 0;
    if (BarText) BarText->SetText(Text(currentValue, maxValue));
}

std::string BarSelfer::NumberText(double value) const {
    return format.empty() ? MyExtensions::ToReadable(value) : FormatNumber(value, format);
}

std::string BarSelfer::Text(double currentValue, double maxValue) const {
    switch (barTextFormat) {
        case BarTextFormat::Current_Max: return NumberText(currentValue) + " / " + NumberText(maxValue);
        case BarTextFormat::Current: return NumberText(currentValue) + (format.empty() ? "" : suffix);
        case BarTextFormat::Percentage: return FormatNumber(currentValue / maxValue * 100, format) + "%";
        case BarTextFormat::MaxMinusCurrent: return FormatNumber(maxValue - currentValue, format);
    }
    // Reached only by a value outside the enum; the label then keeps its text.
    return BarText->Text();
}
