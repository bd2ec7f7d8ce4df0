/*
 * Loads object files as templates, each once, and builds copies of them. A reference is a pointer
 * into a library that finds templates by path and reads a file the first time its path is used.
 * Copies are built from the stored description and then adopted by the given parent, or by the
 * root of the current scene when there is none.
 */
#include "engine/scene/template_ref.h"

#include <deque>

#include "engine/core/data.h"
#include "engine/core/scene_state.h"
#include "engine/scene/object_file.h"
#include "engine/scene/scene.h"

struct Template {
    std::string path;
    DataNode description;
};

namespace {

struct Library {
    // A deque, because adding at its end leaves the templates where they are, and both the map and
    // every TemplateRef point at them.
    std::deque<Template> all;
    StringMap<const Template*> byPath;
};

SceneState<Library> library;

std::string FileOf(std::string_view path) {
    return "templates/" + std::string(path);
}

const Template& Require(const Template* source) {
    if (!source) throw std::logic_error("A template that is not set was used");
    return *source;
}

Object& ParentOrRoot(Object* parent) {
    return parent ? *parent : Scene::Current().Root();
}

}  // namespace

TemplateRef::TemplateRef(std::string_view path) {
    auto entry = library->byPath.find(path);
    if (entry == library->byPath.end()) {
        // The file is read before anything is stored, so a failed read leaves no entry behind.
        library->all.push_back({std::string(path), ReadObjectFile(FileOf(path))});
        entry = library->byPath.emplace(path, &library->all.back()).first;
    }
    template_ = entry->second;
}

const std::string& TemplateRef::Path() const {
    return Require(template_).path;
}

std::string_view TemplateRef::Name() const {
    // For "ui/button" the slash is at 2 and the name starts at 3. Without a slash, rfind gives
    // npos, which plus 1 wraps to 0 and keeps the whole path.
    return std::string_view(Path()).substr(Path().rfind('/') + 1);
}

Object& TemplateRef::Instantiate(Object* parent) const {
    return ParentOrRoot(parent).Adopt(BuildObject(Require(template_).description));
}

Object& TemplateRef::InstantiateInactive(Object* parent) const {
    std::unique_ptr<Object> copy = BuildObject(Require(template_).description);
    // Must come before Adopt, which would wake the components of an active copy.
    copy->SetActive(false);
    return ParentOrRoot(parent).Adopt(std::move(copy));
}

void ReadData(DataValue data, TemplateRef& reference) {
    reference = TemplateRef();
    if (NamesNothing(data.node)) return;
    const std::string& path = data.node.text;
    // Checked here so that the failure is reported at the data node that names the template.
    const bool exists = library->byPath.contains(path) || DataFolder::Has(FileOf(path) + ".json");
    if (!exists) data.node.Fail("there is no template \"" + path + "\"");
    reference = TemplateRef(path);
}

// Reading one template can bring in more.
void CheckTemplates() {
    // Goes by index and asks for the size anew each time, since building a copy may add templates,
    // which would invalidate the deque's iterators.
    for (std::size_t i = 0; i < library->all.size(); ++i) BuildObject(library->all[i].description);
}
