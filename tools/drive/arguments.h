#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/core/strings.h"

// The words of a command line, taken one by one. A word that is missing or of the wrong kind throws.
class Arguments {
public:
    explicit Arguments(std::string_view line) : rest_(Trim(line)) {}

    std::string Word();
    double Number();  // also "NaN", "Infinity" and "-Infinity"
    double FiniteNumber();
    int Integer();
    Vec2 Point();

    template <NamedEnum E>
    E Member() {
        const std::string word = Word();
        const std::optional<E> member = ParseEnum<E>(word);
        if (!member) throw std::invalid_argument("Unknown name: " + word);
        return *member;
    }

    std::string Rest();
    std::vector<std::string> RemainingWords();

private:
    std::string_view rest_;
};
