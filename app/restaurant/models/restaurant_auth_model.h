#pragma once
// The records of a signed-in session: the sign-in reply, the user, the
// restaurant profile with its currency, and the branches. The writers'
// output reads back into the same record (the stored session rests on it).

#include "platform/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dinevo {

struct RestaurantCurrencyInfo {
    qint64 id = 0;
    QString currencyName = QStringLiteral("Rupee");
    QString currencySymbol = QStringLiteral("₹");
    QString currencyCode = QStringLiteral("INR");

    static RestaurantCurrencyInfo fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantCurrencyInfo &) const = default;
};

struct RestaurantAuthUser {
    qint64 id = 0;
    QString name{};
    QString email{};
    std::optional<QString> phoneNumber{};
    std::optional<QString> phoneCode{};
    std::optional<QString> profilePhotoUrl{};
    std::optional<qint64> restaurantId{};
    std::optional<qint64> branchId{};
    QString locale = QStringLiteral("en");
    QStringList roles{};
    QStringList permissions{};

    // The profile update's changes: name and e-mail always, the others where given.
    struct Changes {
        QString name{};
        QString email{};
        std::optional<QString> phoneNumber{};
        std::optional<QString> phoneCode{};
        std::optional<QString> profilePhotoUrl{};
    };

    // Raises ModelReadError when "roles" or "permissions" is present but not a list.
    static RestaurantAuthUser fromJson(const Json &json);
    Json toJson() const;
    bool isAdmin() const;
    RestaurantAuthUser copyWith(const Changes &changes) const;
    bool operator==(const RestaurantAuthUser &) const = default;
};

struct RestaurantInfo {
    qint64 id = 0;
    QString name{};
    std::optional<QString> email{};
    std::optional<QString> phoneNumber{};
    std::optional<QString> logoUrl{};
    std::optional<QString> hash{};
    QString upiId; // the default payee setting when the backend sends none
    std::optional<QString> customerSiteUrl{};
    bool isActive = false;
    std::optional<QString> approvalStatus{};
    std::optional<QString> themeHex{};
    std::optional<RestaurantCurrencyInfo> currency{};

    static RestaurantInfo fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantInfo &) const = default;
};

struct RestaurantBranchInfo {
    qint64 id = 0;
    QString name{};
    std::optional<QString> address{};
    std::optional<double> lat{};
    std::optional<double> lng{};
    bool isActive = false;
    // "is_active" came as 1 or 0 rather than true or false, and goes back so.
    bool activeAsNumber = false;
    bool isCurrentActive = false;
    std::optional<QString> uniqueHash{};
    std::optional<QString> createdAt{};

    static RestaurantBranchInfo fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantBranchInfo &) const = default;
};

struct RestaurantLoginResponse {
    bool status = false;
    std::optional<QString> message{};
    std::optional<QString> token{};
    std::optional<RestaurantAuthUser> user{};
    std::optional<RestaurantInfo> restaurant{};
    std::optional<RestaurantBranchInfo> branch{};
    QList<RestaurantBranchInfo> branches{};

    // Raises ModelReadError when "branches" is present but not a list, or when
    // the user's "roles"/"permissions" are present but not lists.
    static RestaurantLoginResponse fromJson(const Json &json);
    // A failed sign-in built without a reply.
    static RestaurantLoginResponse failure(const QString &message);
    bool operator==(const RestaurantLoginResponse &) const = default;
};

} // namespace dinevo
