#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MyJson.h"
#include "core/MyNumber.h"

namespace curavia {

// Identity and texts of a catalogue product.
class MyProductDetails {
  public:
    MyProductDetails() { reset(); }

    std::optional<std::string> productID;
    std::optional<std::string> productName;
    std::optional<std::string> productDetails;
    std::optional<std::string> productType;
    // The ids of the product's categories in one text; membership is containment.
    std::optional<std::string> categoryIDs;
    std::optional<std::string> buyLink;
    // "DISABLED" when the product is not available.
    std::optional<std::string> availability_status;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

class MyProductGraphics {
  public:
    MyProductGraphics() { reset(); }

    // Name of a picture resource of the package.
    std::optional<std::string> image;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

class MyProductPackage {
  public:
    MyProductPackage() { reset(); }

    std::optional<std::string> content;
    std::optional<MyNumber> numElement;
    std::optional<std::string> typeElement;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// One information sheet of a product.
class MyProductInfo {
  public:
    MyProductInfo() { reset(); }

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

// The sheets of a product, sorted by the text of their ids.
class MyProductInfos {
  public:
    std::vector<MyProductInfo> elements;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;
};

// A pharmacy product of the shipped catalogue.
class MyProduct {
  public:
    MyProduct() { reset(); }

    MyProductDetails details;
    MyProductGraphics graphics;
    MyProductPackage package;
    MyProductInfos infos;

    void reset();
    // Only the parts whose keys the map has are read again; the others keep what they held.
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    // The signed-in user's favourite mark of this product, kept by the data manager.
    bool isFavorite() const;
    void setFavoriteON() const;
    void setFavoriteOFF() const;
    void changeFavorite() const;
};

}  // namespace curavia
