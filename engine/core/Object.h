#pragma once
// Base of everything a Ref can point at: game objects, their transforms and
// components. The life token lets handles notice destruction without a registry.
#include <memory>

namespace eng {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<char>& lifeToken() const { return life_; }

protected:
    // A transform shares its object's token so both die together.
    explicit Object(std::shared_ptr<char> sharedLife) : life_(std::move(sharedLife)) {}

private:
    std::shared_ptr<char> life_;
};

} // namespace eng
