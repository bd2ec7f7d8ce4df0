// Making objects and their components from a written-out description.
#include <cctype>

#include "engine/scene/object_file.h"
#include "engine/scene/registry.h"

namespace {

using Kind = DataNode::Kind;

// The lower-case members of a description.
struct Placement {
    std::string name;
    bool active = true;
    Vec2 position{0, 0};
    Vec2 scale{1, 1};
    float angle = 0;
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.5f, 0.5f};
    std::optional<Vec2> anchorMax;
    std::optional<Vec2> stretch;

    void Fields(auto& field) {
        field("name", name);
        field("active", active);
        field("position", position);
        field("scale", scale);
        field("angle", angle);
        field("size", size);
        field("pivot", pivot);
        field("anchor", anchor);
        field("anchorMax", anchorMax);
        field("stretch", stretch);
    }

    // A stretch overrides anchor, anchorMax and size: the anchors span the whole parent and the
    // margin comes off both sides. With stretch {10, 5} the size delta is {-20, -10}, so in a
    // parent of 100 by 50 the object measures 80 by 40. Without anchorMax both anchor corners
    // coincide, and size alone decides the extent.
    void ApplyTo(Object& object) const {
        object.SetActive(active);
        object.SetAnchoredPosition(position);
        object.SetScale(scale);
        object.SetAngle(angle);
        object.SetPivot(pivot);
        object.SetAnchors(stretch ? Rect{{0, 0}, {1, 1}} : Rect{anchor, anchorMax.value_or(anchor)});
        object.SetSizeDelta(stretch ? *stretch * -2.0f : size);
    }
};

// Marks a member as known without reading it.
struct ReadElsewhere {};
void ReadData(DataValue, ReadElsewhere&) {}

bool IsComponent(const DataNode& member) {
    // The cast matters: isupper is undefined for negative values, which a plain char may hold.
    return std::isupper(static_cast<unsigned char>(member.key[0]));
}

Placement ReadPlacement(const DataNode& description) {
    FieldReader reader(DataValue{description});
    Placement placement;
    placement.Fields(reader);
    ReadElsewhere elsewhere;
    for (const DataNode& member : description.items) {
        // Offered to the reader only so that they count as known when Finish is called; MakeObject
        // handles them.
        if (IsComponent(member) || member.key == "children") reader(member.key, elsewhere);
    }
    reader.Finish();
    return placement;
}

// Fields are read once all the objects exist, since they refer to each other.
class Builder {
public:
    // Works in two passes: MakeObject builds the whole tree and queues its components in unread_,
    // then their fields are read. The queue is not emptied, so a Builder serves one Build.
    std::unique_ptr<Object> Build(const DataNode& description) {
        std::unique_ptr<Object> object = MakeObject(description);
        for (const Unread& unread : unread_) ReadFields(unread);
        return object;
    }

private:
    // Holds references only, so the description and the object tree must outlast the second pass.
    struct Unread {
        const ComponentType& type;
        Component& component;
        const DataNode& fields;
    };

    std::unique_ptr<Object> MakeObject(const DataNode& description) {
        const Placement placement = ReadPlacement(description);
        std::unique_ptr<Object> object = Object::CreateDetached(placement.name);
        placement.ApplyTo(*object);
        for (const DataNode& member : description.items) {
            // A component written as null is passed over, so the object does not get it.
            if (IsComponent(member) && member.kind != Kind::Null) AddComponent(*object, member);
        }
        if (const DataNode* children = description.Find("children")) {
            // Each child is complete, with its own descendants, before it is adopted, and siblings
            // keep the order of the description. The parent is still detached and inactive, so
            // adoption wakes nothing.
            for (const DataNode& child : children->items) object->Adopt(MakeObject(child));
        }
        return object;
    }

    void AddComponent(Object& object, const DataNode& fields) {
        const ComponentType* type = FindComponentType(fields.key);
        if (!type) fields.Fail("unknown component");
        unread_.push_back({*type, type->add(object), fields});
    }

    static void ReadFields(const Unread& unread) {
        FieldReader reader(DataValue{unread.fields, &unread.component.Owner()});
        bool isEnabled = true;
        reader("enabled", isEnabled);
        // The tree has no active parent yet, so this only records the flag: Awake and OnEnable
        // wait until the object is adopted into an active one, when the fields below have been
        // read.
        unread.component.SetEnabled(isEnabled);
        unread.type.readFields(unread.component, reader);
        reader.Finish();
    }

    std::vector<Unread> unread_;
};

}  // namespace

std::unique_ptr<Object> BuildObject(const DataNode& description) {
    return Builder().Build(description);
}
