// State that knows whether it has changed since it was last stored.
#pragma once

namespace Vek::Services {

class IDirty {
public:
    virtual bool IsDirty() const = 0;
    virtual void ResetDirty() = 0;

protected:
    ~IDirty() = default;
};

}  // namespace Vek::Services
