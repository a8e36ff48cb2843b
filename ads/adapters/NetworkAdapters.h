// Puts the SDK networks' adapter and zone classes into the registry's name-to-class table, under
// the registry's names, so the mediation dataset's rows resolve to them.
#pragma once

namespace ZLK::Mediation::Adapters {
void RegisterNetworkAdapters();
}
