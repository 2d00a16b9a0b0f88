#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/DataReport.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/routine/Task.h"

namespace Engine {

// A load that failed: names the address and every problem found
class AssetLoadError : public std::runtime_error {
public:
    AssetLoadError(std::string address, std::string message)
        : std::runtime_error(message), m_address(std::move(address)) {}
    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
};

// The asset catalogue: every file under the asset folder has an address, its path from
// that folder without the extension ("levels/Level1" is levels/Level1.json). JSON assets say
// what they are with "kind": "template" (object templates) or "config" (a record of the
// registered "type", its values under "fields").
class Assets {
public:
    // Scans the folder; the default is the project's assets/ folder
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    static bool Exists(std::string_view address);
    // The file behind an address, or empty
    static std::string PathOf(std::string_view address);
    static std::vector<std::string> Addresses();
    static const AssetDirectory& Directory();

    // Loaded once and cached; the task finishes on the main thread on a later frame, the
    // file read and parsed on a worker thread. A missing address or broken data fails the
    // task with an AssetLoadError naming it
    static Task<std::shared_ptr<const Template>> LoadTemplateAsync(const std::string& address);
    // At once, on the main thread (nested templates, tools, tests). With `keepCheckedCopy` the
    // copy built to check the template waits, asleep, for the first Instantiate
    static std::shared_ptr<const Template> LoadTemplate(const std::string& address, DataReport& report,
                                                        bool keepCheckedCopy = false);
    static std::shared_ptr<const Template> LoadTemplate(const AssetRef<Template>& ref);

    // A configuration record, loaded once and cached; nullptr (with the problems in `report`)
    // when the address is missing, holds another type or has broken values
    template <class T>
    static std::shared_ptr<const T> LoadConfig(const std::string& address, DataReport& report) {
        if (auto cached = CachedConfig(address, std::type_index(typeid(T))))
            return std::static_pointer_cast<const T>(cached);
        std::string file;
        const Json* fields = ConfigFields(address, TypeRegistry::NameOf<T>(), report, file);
        if (!fields) return nullptr;
        auto record = std::make_shared<T>();
        size_t before = report.Issues().size();
        ReadRecord(*fields, *record, report, file, &Directory());
        if (report.Issues().size() != before) return nullptr;
        StoreConfig(address, std::type_index(typeid(T)), record);
        return record;
    }
    // Problems are logged with the tag "ASSETS"
    template <class T>
    static std::shared_ptr<const T> LoadConfig(const AssetRef<T>& ref) {
        if (!ref.IsSet()) return nullptr;
        DataReport report;
        auto record = LoadConfig<T>(ref.address, report);
        report.Log("ASSETS");
        return record;
    }

    // Checks every asset file under the folder: JSON shape, kinds, types, fields, references
    static void CheckAll(DataReport& report);
    // Files of another kind ("fonts") are checked by the layer that reads them: the checker gets
    // the file's path relative to the folder and its full path
    using KindChecker = std::function<void(const std::string& file, const std::string& fullPath, DataReport& report)>;
    static void RegisterKindChecker(const std::string& kind, KindChecker checker);
    // Drops every cached asset (the catalogue stays)
    static void ClearCache();
    static void ResetForTests();

private:
    static std::shared_ptr<const void> CachedConfig(const std::string& address, std::type_index type);
    static void StoreConfig(const std::string& address, std::type_index type, std::shared_ptr<const void> record);
    static const Json* ConfigFields(const std::string& address, std::string_view typeName, DataReport& report,
                                    std::string& file);
};

}  // namespace Engine
