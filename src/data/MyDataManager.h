#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MyError.h"
#include "core/MyJson.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "store/MyEntities.h"

namespace curavia {

// Answers the screens' questions about data: the shipped catalogue (read once at start), the
// signed-in user's data in the entity store, the favourite marks (store plus cloud mirror), and the
// sign-in flow that brings a user's cloud data onto the device.
class MyDataManager {
  public:
    using ErrorCompletion = std::function<void(MyOptionalError error)>;

    // The shared data manager, made on first request and kept for the life of the process.
    static MyDataManager& instance();
    // Drops it, so the next request makes it anew (tests and tools that change folders).
    static void resetInstance();

    void initialize();
    // (Re)builds both catalogue lists from the package's "products.txt" and "categories.txt", with
    // the English edition's texts laid over them, field by field, on a device not in Italian.
    void initFromJson();
    // The map the text holds: an empty map for empty or absent text, absent when it does not parse.
    static std::optional<MyJson> getDictFromJson(const std::optional<std::string>& text);

    const std::vector<MyProduct>& getAllProducts() const { return allProducts_; }
    const std::vector<MyCategory>& getAllCategories() const { return allCategories_; }
    const MyProduct* getProductById(const std::optional<std::string>& productId) const;
    const MyCategory* getCategoryById(const std::optional<std::string>& categoryId) const;
    // Products whose categoryIDs text contains the id; an empty id matches nothing.
    std::vector<MyProduct> getAllProductsForCategory(const std::optional<std::string>& categoryId) const;

    // Favourites of the signed-in user.
    bool isFavorite(const std::optional<std::string>& elementId, const std::string& elementType);
    std::shared_ptr<MyFavorite> getFavorite(const std::optional<std::string>& elementId,
                                            const std::string& elementType);
    void setFavorite(const std::optional<std::string>& elementId, const std::string& elementType,
                     const std::string& newStatus);

    // Live user data; empty when the store fails.
    std::vector<std::shared_ptr<MyTherapies>> allTherapies();
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodes(const std::optional<std::string>& categoryId);
    std::vector<std::shared_ptr<MyTherapies>> allTherapiesByUser(const std::optional<std::string>& userId);
    std::vector<std::shared_ptr<MyFavorite>> allFavoritesByUser(const std::optional<std::string>& userId);
    std::vector<std::shared_ptr<MyEpisodes>> allEpisodesByUser(const std::optional<std::string>& userId);
    std::vector<std::shared_ptr<MyUserDetails>> getAllUsers();

    // Every user's live items of one kind, by user id, each list as the question of one user above
    // answers it; one fetch for all users (the administrator's export).
    template <typename Entity>
    using ItemsByUser = std::map<std::optional<std::string>, std::vector<std::shared_ptr<Entity>>>;
    ItemsByUser<MyTherapies> allTherapiesOfEveryUser();
    ItemsByUser<MyFavorite> allFavoritesOfEveryUser();
    ItemsByUser<MyEpisodes> allEpisodesOfEveryUser();

    // The sign-in flow: reads the user's cloud node into the store (uploading the profile of a user
    // the cloud does not know yet), then schedules every reminder. The completion runs on the main
    // queue; it is given the error of a failed read or upload.
    void initializeProfileJustLoggedIn(ErrorCompletion completion);
    void initializeProfileJustLogged(ErrorCompletion completion);
    void initializeMyUserPublic(bool isNewUser, ErrorCompletion completion);
    void initializeAllOtherStuff();

  private:
    std::vector<MyProduct> allProducts_;
    std::vector<MyCategory> allCategories_;
};

}  // namespace curavia
