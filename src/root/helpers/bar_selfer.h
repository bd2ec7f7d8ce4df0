#pragma once

#include <limits>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/named_enum.h"

class Image;
class Label;

NAMED_ENUM(BarTextFormat, Current_Max, Current, Percentage, MaxMinusCurrent);

// A fill bar with its text; either may be absent. Cheap to call every frame: it redraws only what has changed.
class BarSelfer {
public:
    BarSelfer() = default;
    BarSelfer(Handle<Image> barImage, Handle<Label> barText, BarTextFormat barTextFormat, std::string format,
              std::string suffix);

    void ManageBar(double currentValue, double maxValue);

    void Fields(auto& field) {
        field("BarImage", BarImage);
        field("BarText", BarText);
        field("barTextFormat", barTextFormat);
        field("format", format);
        field("suffix", suffix);
    }

    Handle<Image> BarImage;
    Handle<Label> BarText;
    BarTextFormat barTextFormat = BarTextFormat::Current_Max;
    std::string format;  // A pattern of FormatNumber. When empty, Current_Max and Current use ToReadable.
    std::string suffix;  // Follows the Current text, and only with a format.

private:
    std::string NumberText(double value) const;
    std::string Text(double currentValue, double maxValue) const;

    double cachedCurrentValue_ = std::numeric_limits<double>::quiet_NaN();
    double cachedMaxValue_ = std::numeric_limits<double>::quiet_NaN();
};
