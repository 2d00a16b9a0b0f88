#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/DataReport.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"

namespace Engine {

class GameObject;
class Transform;

// An object template (prefab): a tree of objects and their components, authored as JSON.
//
//     {"kind": "template",
//      "root": {"name": "Walker", "tag": "Untagged", "layer": "Enemy", "active": true,
//               "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [{"type": "Enemy", "enabled": true, "fields": {"m_health": 2}}],
//               "children": [{"name": "Body", ...},
//                            {"instance": "props/Shield", "name": "Shield", "position": [0, 1, 1],
//                             "overrides": {"Protector": {"m_blockForce": 4},
//                                           "Mesh:MeshRenderer": {"enabled": false}}}]}}
//
// Every key but "name" is optional. A child with "instance" places another template there;
// its "overrides" map "path:Component" (path from the placed copy's root, empty for the root
// itself) to fields read over the copy's values, before any creation step runs.
class Template {
public:
    const std::string& Address() const { return m_address; }
    const std::string& Name() const { return m_name; }
    const std::string& File() const { return m_file; }

    // Places a copy named "<name>(Clone)": every object is created and filled and its
    // references wired, then the creation steps of the active objects run. Broken data
    // places nothing: nullptr, with every problem in `report` (or the log)
    GameObject* Instantiate(Transform* parent = nullptr, DataReport* report = nullptr) const;
    GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr,
                            DataReport* report = nullptr) const;

    // Parses the template's JSON; problems of shape go into `report` (fields are checked
    // by Validate, which needs the types registered)
    static std::shared_ptr<Template> FromJson(std::string address, std::string file, Json document, DataReport& report);
    // Builds a copy and throws it away before any callback runs, to find every problem
    bool Validate(DataReport& report) const;
    // Checks the template the same way but keeps the copy, asleep under an inactive root,
    // for the next Instantiate to place: loading a level and placing it then builds it once
    bool ValidateKeepingCopy(DataReport& report) const;
    bool HasCheckedCopy() const { return bool(m_checkedCopy); }

    const Json& Root() const { return m_root; }

private:
    friend class TemplateBuilder;
    GameObject* InstantiateAt(Transform* parent, const glm::vec3* position, const glm::quat* rotation,
                              DataReport* report) const;

    std::string m_address;
    std::string m_name;
    std::string m_file;
    Json m_root;
    mutable Handle<GameObject> m_checkedCopy;
    mutable bool m_checkedCopyActive = true;  // the root's own active flag, as authored
};

}  // namespace Engine
