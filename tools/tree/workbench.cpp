/*
 * Puts the tree's view on a plain sheet in a scene of its own, where it can be changed, measured
 * and drawn. The scene owns the objects, and the pointers kept here are set once by the
 * constructor. Drawing resizes the global screen and the sheet to suit the tree's present bounds.
 */
#include "tree/workbench.h"

#include <fmt/format.h>

#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/text/fonts.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/tree/tree_authoring.h"
#include "progression/tree/tree_creator.h"
#include "rules/database_manager.h"

namespace {

constexpr float kMargin = 120;
constexpr float kLongestSide = 4096;  // pixels
constexpr Color kPaper{0.1f, 0.12f, 0.27f, 1};
constexpr Vec2 kNameOffset{0, 54};
constexpr float kNameSize = 16;

}  // namespace

Workbench::Workbench() {
    Fonts::Check();
    DatabaseManager::AwakeMe();
    sheet_ = &Object::Create("Sheet");
    sheet_->Add<Canvas>();
    sheet_->Add<Image>().color = kPaper;

    // Created inactive, so that the view is already in authoring mode and has its authoring
    // component when it wakes.
    Object& tree = TemplateRef("tree/view").InstantiateInactive(sheet_);
    view_ = &tree.Require<TreeCreator>();
    view_->isAuthoring = true;
    authoring_ = &tree.Add<TreeAuthoring>();
    tree.SetActive(true);
}

void Workbench::Tick(float seconds) {
    scene_.RunFrame(seconds);
    authoring_->EditorUpdate();
}

std::string Workbench::Summary() const {
    const Rect bounds = view_->NodeBounds();
    return fmt::format("{} nodes, {} links, x {}..{}, y {}..{}", view_->nodesParent->Children().size(),
                       view_->linksParent->Children().size(), bounds.min.x, bounds.max.x, bounds.min.y, bounds.max.y);
}

// The camera's height is fixed, so the sheet is scaled to fill it.
void Workbench::Draw(const std::string& file) {
    const Rect bounds = view_->NodeBounds();
    const Vec2 size = bounds.Size() + 2 * kMargin;
    // Shrinks large trees and never enlarges small ones. Nodes spanning 7952 by 3856 give a sheet
    // of 8192 by 4096 with the margins, drawn at half size as 4096 by 2048.
    const Vec2 pixels = size * std::min(1.0f, kLongestSide / std::max(size.x, size.y));
    Screen::SetSize(ToInt(pixels.x), ToInt(pixels.y));
    Screen::SetAspect(size.x / size.y);
    sheet_->SetSize(size);
    sheet_->SetScale(Screen::View().Size().y / size.y);
    // Brings the middle of the nodes to the middle of the sheet, wherever the definition places
    // them.
    view_->Owner().SetLocalPosition(-bounds.Center());

    // A child of the view, so that names share the nodes' coordinates. It is removed after the
    // picture, or names would pile up with each drawing.
    Object& names = Object::Create("Names", &view_->Owner());
    WriteNames(names);
    Renderer().SaveScreenshot(scene_, file);
    names.DestroyNow();
}

void Workbench::WriteNames(Object& parent) const {
    for (const Object* node : view_->nodesParent->Children()) {
        Label& label = Object::Create(node->name, &parent).Add<Label>();
        label.Owner().SetLocalPosition(node->LocalPosition() + kNameOffset);
        label.style.size = kNameSize;
        label.SetText(node->name);
    }
}
