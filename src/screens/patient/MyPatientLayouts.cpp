/*
 * Registers the patient data screen's controller with MyLayoutMakers under its class name.
 */
#include "screens/patient/MyPatientLayouts.h"

#include "screens/patient/MyPatientDataViewController.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

void addPatientLayoutMakers() {
    MyLayoutMakers::addPlain<MyPatientDataViewController>("MyPatientDataViewController");
}

}  // namespace curavia
