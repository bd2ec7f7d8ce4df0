#pragma once

#include <string>
#include <string_view>

class Object;
struct DataValue;
struct Template;

// An object file of data/templates/ to make copies of, written in data as its path there ("ui/button"; null or "" for
// none).
class TemplateRef {
public:
    TemplateRef() = default;
    // Fails when there is no such file.
    explicit TemplateRef(std::string_view path);

    explicit operator bool() const { return template_; }
    const std::string& Path() const;
    // The file's name without its folders, which is also the name of a copy unless the file gives one.
    std::string_view Name() const;

    // A copy as the parent's last child. Its components wake before this returns, if the copy is active.
    Object& Instantiate(Object* parent) const;
    // The same, switched off, so that nothing in it wakes until it is activated.
    Object& InstantiateInactive(Object* parent) const;

private:
    const Template* template_ = nullptr;
};

void ReadData(DataValue data, TemplateRef& reference);

// Reads a trial copy of every template that has been referred to, so that a fault in one stops the start-up, not a run.
void CheckTemplates();
