#pragma once
// What a colour view beneath a plug or socket point asks of that point: the point itself, as the plug
// and pull reports name it, and the colour connector it carries. AttachementPoint implements it, so a
// view finds it with GetComponentInParent<IColoredPoint> without knowing the cables feature.
namespace game {

class AttachementPoint;
class ElectroColorConnector;

class IColoredPoint {
public:
    virtual ~IColoredPoint() = default;
    virtual AttachementPoint* GetPoint() = 0;
    virtual ElectroColorConnector* GetColorConnector() const = 0;
};

}  // namespace game
