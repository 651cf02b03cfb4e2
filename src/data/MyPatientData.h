#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MyDate.h"
#include "records/MyUser.h"
#include "store/MyEntities.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

// A run of whole calendar days of the device's zone, both ends included.
struct MyReportPeriod {
    std::chrono::sys_days first;
    std::chrono::sys_days last;

    // Today and the days before it, `days` in all.
    static MyReportPeriod lastDays(int days);
    // From the same day `months` months ago (the month's last day where it is shorter) to today.
    static MyReportPeriod lastMonths(int months);
    // The calendar days of two instants in the device's zone, in either order.
    static MyReportPeriod between(MyDate one, MyDate other);

    // 00:00 of the day in the device's zone.
    static MyDate startOf(std::chrono::sys_days day);
    bool contains(std::chrono::sys_days day) const { return first <= day && day <= last; }
    long dayCount() const { return (last - first).count() + 1; }
};

// A week of a therapy's strip: the intakes of seven days from `first` (fewer at the period's end)
// that were due up to today, taken or not.
struct MyReportWeek {
    std::chrono::sys_days first;
    long taken = 0;
    long missed = 0;
};

// What the report tells of one therapy whose days meet the period.
struct MyReportTherapy {
    std::optional<std::string> productName;
    std::chrono::sys_days firstDay;
    std::chrono::sys_days lastDay;
    std::vector<std::string> timings;
    // As the therapies list shows them: the whole therapy up to today.
    MyTherapyFigures figures;
    // The intakes of the period due up to today, and those taken, week by week.
    std::vector<MyReportWeek> weeks;
    long periodDue() const;
    long periodTaken() const;
};

// The live episodes of one pathology dated within the period, oldest first.
struct MyReportPathology {
    std::string categoryID;
    std::optional<std::string> categoryName;
    std::vector<std::shared_ptr<MyEpisodes>> episodes;
};

// The content of the report for the doctor: the signed-in patient's therapies and episodes of a
// period, read from the store. Summaries only: a week of intakes is two numbers, so a year of four
// intakes a day stays a few pages.
struct MyDoctorReport {
    std::string patientName;
    MyReportPeriod period;
    std::vector<MyReportTherapy> therapies;
    std::vector<MyReportPathology> pathologies;

    bool isEmpty() const { return therapies.empty() && pathologies.empty(); }

    static MyDoctorReport gather(const MyReportPeriod& period);
    // The app's private folder of the reports it wrote; emptied when an account is deleted.
    static std::filesystem::path folder();
};

// "Download my data": the signed-in user's whole data as the cloud keeps it (one JSON file of the
// user's node, written by the records' own JSON forms) and one CSV file per kind for a spreadsheet.
// The files are health data: written owner-only, in a folder of their own.
class MyPatientCopy {
  public:
    static constexpr const char* kNodeFile = "curavia-data.json";
    static constexpr const char* kProfileFile = "profile.csv";
    static constexpr const char* kTherapiesFile = "therapies.csv";
    static constexpr const char* kEpisodesFile = "episodes.csv";
    static constexpr const char* kFavoritesFile = "favorites.csv";

    // The user's profile, live therapies with their diaries, live episodes and favourites.
    static MyUser gather();
    // Each file's name and bytes: the node's JSON, then the four CSV files (semicolon-separated,
    // UTF-8, a header line, then one line per item).
    static std::vector<std::pair<std::string, std::string>> files(const MyUser& user);
    // Writes the files into the folder (made owner-only); answers the failure's reason.
    static std::optional<std::string> write(const std::filesystem::path& folder,
                                            const std::vector<std::pair<std::string, std::string>>& files);
    // "curavia-data-<yyyy-MM-dd-HHmmss>" of now in the device's zone.
    static std::string folderName();
};

}  // namespace curavia
