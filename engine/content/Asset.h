#pragma once
// A configuration asset: a typed record of authored values, loaded from content/config by id.
// Fields start at the defaults of the C++ record and are overwritten by what the file gives.
#include <string>

#include "engine/content/ContentError.h"
#include "engine/scene/Object.h"

namespace engine {

class ContentDatabase;

class Asset : public Object {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    const std::string& TypeName() const { return _typeName; }
    // Where the asset was authored, for messages.
    const Origin& Where() const { return _origin; }

    // Runs once every asset of the content has its fields, before any installer binds: an asset may
    // gather others here (a funnel collects the stages of its folder). Throws ContentError on a fault.
    virtual void OnLoaded(const ContentDatabase&) {}

private:
    friend class ContentDatabase;
    std::string _id;
    std::string _typeName;
    Origin _origin;
    int _loadOrder = 0;  // position among all assets as read: files in path order, entries in file order
};

}  // namespace engine
