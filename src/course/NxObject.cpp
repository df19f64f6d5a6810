/*
 * Logs an error at start when an object has no kind name.
 */
#include "course/NxObject.h"

#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"

void NxObject::Start() {
    if (!nxName) NxDebug::LogError("该对象未初始化:" + gameObject().ToString(), &gameObject());
}
