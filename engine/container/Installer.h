#pragma once
// Installers are configuration assets that bind configuration into the container when a scene loads.
#include "engine/container/Container.h"
#include "engine/content/Asset.h"

namespace engine {

class Installer : public Asset {
public:
    virtual void InstallBindings(Container& container) = 0;
};

// The common installer: binds the one asset in its field `config`.
template <class TConfig>
class ConfigInstaller : public Installer {
public:
    TConfig* config = nullptr;

    void InstallBindings(Container& container) override {
        if (!config) throw ContentError(Where().Child("config"), "the installer's config is not set");
        container.Bind<TConfig>(config, Id());
    }
};

}  // namespace engine
