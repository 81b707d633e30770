// The platform's accessibility switch, reached through Qt's platform interface.
#include "PlatformAccessibility.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

bool SetPlatformAccessibilityActive(bool active)
{
    // Without a platform integration or accessibility object nothing is switched, and the result
    // then only reports whether the state already matched.
    if (const QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(active);
    // The state is read back rather than assumed, so a refused switch returns false.
    return QAccessible::isActive() == active;
}
