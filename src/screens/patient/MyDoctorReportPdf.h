#pragma once

#include <string>

#include "data/MyPatientData.h"

namespace curavia {

// Draws the report for the doctor as a PDF with Qt's PDF writer, in the interface's language: a
// header with the patient's name and the period; each therapy with its product, days, intake times,
// due and taken counts and adherence (as the therapies list shows them) and a week-by-week strip of
// taken and missed intakes; each pathology with episodes with its month charts (the episode diary's
// charted values and colours) and a table of its episodes. A period without data says so.
class MyDoctorReportPdf {
  public:
    // The PDF's bytes.
    static std::string render(const MyDoctorReport& report);
    // The report's file name: "report-<first day>-<last day>.pdf".
    static std::string fileName(const MyDoctorReport& report);
};

}  // namespace curavia
