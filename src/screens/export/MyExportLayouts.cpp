/*
 * Registers a plain maker for the export screen's controller class under its class name.
 */
#include "screens/export/MyExportLayouts.h"

#include "screens/export/MyAdminExportViewController.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

void addExportLayoutMakers() {
    MyLayoutMakers::addPlain<MyAdminExportViewController>("MyAdminExportViewController");
}

}  // namespace curavia
