#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyJson.h"

namespace curavia {

// Category ids of the catalogue's pathologies; the episode diaries are kept per these ids.
inline constexpr std::string_view kCategoryArtrosi = "ARTROSI";
inline constexpr std::string_view kCategoryEmicrania = "CEFALEA_E_EMICRANIA";
inline constexpr std::string_view kCategoryCistite = "CISTITE";
inline constexpr std::string_view kCategoryPCOS = "PCOS_INFERTILITA";

// Tool types of a category: the actions its screen may offer.
inline constexpr std::string_view kToolTypeTherapy = "TERAPIA";
inline constexpr std::string_view kToolTypeEpisodeDiary = "DIARIO_EPISODI";

// Identity and texts of a catalogue category.
class MyCategoryDetails {
  public:
    MyCategoryDetails() { reset(); }

    std::optional<std::string> categoryID;
    std::optional<std::string> categoryName;
    std::optional<std::string> categoryDesc;
    // "DISABLED" when the category is not available.
    std::optional<std::string> availability_status;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// Picture names and the colour (hexadecimal text) of a category.
class MyCategoryGraphics {
  public:
    MyCategoryGraphics() { reset(); }

    std::optional<std::string> image_left_white;
    std::optional<std::string> image_left_colored;
    std::optional<std::string> image_right_white;
    std::optional<std::string> image_right_colored;
    std::optional<std::string> color;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// One information sheet of a category.
class MyCategoryInfo {
  public:
    MyCategoryInfo() { reset(); }

    std::optional<std::string> infoID;
    std::optional<std::string> infoTitle;
    std::optional<std::string> infoDesc;
    std::optional<std::string> infoPreview;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// The sheets of a category, sorted by the text of their ids.
class MyCategoryInfos {
  public:
    std::vector<MyCategoryInfo> elements;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// An action of the category's screen; its id travels under "tooID".
class MyCategoryTool {
  public:
    MyCategoryTool() { reset(); }

    std::optional<std::string> toolID;
    std::optional<std::string> toolType;
    // "ENABLED" when the action is offered.
    std::optional<std::string> status;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// The tools of a category, in the order of the catalogue's map.
class MyCategoryTools {
  public:
    std::vector<MyCategoryTool> elements;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// A pathology of the shipped catalogue.
class MyCategory {
  public:
    MyCategory() { reset(); }

    MyCategoryDetails details;
    MyCategoryGraphics graphics;
    MyCategoryInfos infos;
    MyCategoryTools tools;

    void reset();
    // Only the parts whose keys the map has are read again; the others keep what they held.
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    // The signed-in user's favourite mark of this category, kept by the data manager.
    bool isFavorite() const;
    void setFavoriteON() const;
    void setFavoriteOFF() const;
    void changeFavorite() const;
};

}  // namespace curavia
