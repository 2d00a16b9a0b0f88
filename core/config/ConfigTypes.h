#pragma once

namespace Data::Configs {

// Registers every configuration asset type under the name its files give as "type".
// Once at start-up, before any configuration is read
void RegisterConfigTypes();

}  // namespace Data::Configs
