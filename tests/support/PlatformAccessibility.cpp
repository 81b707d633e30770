// The platform's accessibility switch, reached through the two members of Qt's platform interface
// that hold it.
#include "PlatformAccessibility.h"

#include <QAccessible>

// Qt's platform interface (qpa), whose headers Debian ships only in its private development
// package: the members used here, exported by QtGui and declared as Qt declares them. Only the
// base class's accessibility() is called, which is the one of the offscreen platform.
QT_BEGIN_NAMESPACE
class QPlatformAccessibility {
public:
    void setActive(bool active);
};

class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};

class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};
QT_END_NAMESPACE

bool SetPlatformAccessibilityActive(bool active)
{
    if (const QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration)
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(active);
    return QAccessible::isActive() == active;
}
