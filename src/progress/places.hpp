#pragma once

#include <array>
#include <string_view>

#include "progress/scenes.hpp"

// The places that "ThisLevel" holds: for each scene whose restoration places the player by the departure,
// the departures it knows, in the order it tests them. A writer's `ThisLevel` is one of these texts.

namespace ts {

// The departure names ("ThisLevel") that the restorations know; the scene names among them are the scenes'.
namespace departures {
inline constexpr std::string_view Room1 = scenes::Room1;
inline constexpr std::string_view Room2 = scenes::Room2;
inline constexpr std::string_view WC1 = scenes::WC1;
inline constexpr std::string_view WC2 = scenes::WC2;
inline constexpr std::string_view Salon = scenes::Salon;
inline constexpr std::string_view Balcon = scenes::Balcon;
inline constexpr std::string_view Inf = scenes::Inf;
inline constexpr std::string_view Elec = scenes::Elec;
inline constexpr std::string_view Roof = scenes::Roof;
inline constexpr std::string_view Operation = scenes::Operation;
inline constexpr std::string_view Store = scenes::Store;
inline constexpr std::string_view TableRoom1 = "TableRoom1";
inline constexpr std::string_view TableRoom2 = "TableRoom2";
inline constexpr std::string_view Room1Cabinin = "Room1Cabinin";
inline constexpr std::string_view WishCard = "WishCard";
inline constexpr std::string_view BalconWindow = "BalconWindow";
inline constexpr std::string_view Room1Key = "Room1Key";
inline constexpr std::string_view CardReader = "CardReader";
inline constexpr std::string_view SalonElecDoor = "SalonElecDoor";
inline constexpr std::string_view SalonTell = "SalonTell";
inline constexpr std::string_view Box = "Box";
inline constexpr std::string_view InfCabinin = "InfCabinin";
inline constexpr std::string_view TableOperation = "TableOperation";
} // namespace departures

} // namespace ts

namespace ts::places {

inline constexpr std::array<std::string_view, 5> Room1 = {departures::TableRoom1, scenes::WC1, scenes::Salon,
                                                          departures::Room1Cabinin, departures::WishCard};
inline constexpr std::array<std::string_view, 2> Room2 = {departures::TableRoom2, scenes::WC2};
inline constexpr std::array<std::string_view, 2> WC1 = {scenes::Room1, scenes::Balcon};
inline constexpr std::array<std::string_view, 2> WC2 = {scenes::Room2, scenes::Balcon};
inline constexpr std::array<std::string_view, 3> Balcon = {scenes::WC1, scenes::WC2, departures::BalconWindow};
inline constexpr std::array<std::string_view, 9> Salon = {
    scenes::Room1,
    departures::Room1Key,
    scenes::Inf,
    scenes::Elec,
    scenes::Roof,
    scenes::Operation,
    departures::CardReader,
    departures::SalonElecDoor,
    departures::SalonTell,
};
inline constexpr std::array<std::string_view, 2> Elec = {scenes::Salon, departures::Box};
inline constexpr std::array<std::string_view, 2> Inf = {scenes::Salon, departures::InfCabinin};
inline constexpr std::array<std::string_view, 2> Operation = {scenes::Salon, departures::TableOperation};
inline constexpr std::array<std::string_view, 2> Roof = {scenes::Salon, scenes::Store};
/// The store room tests "ThisLevel" for the salon like the other rooms reached from it.
inline constexpr std::array<std::string_view, 1> Store = {scenes::Salon};

/// Whether some restoration knows `place` as a departure.
constexpr bool is_departure(std::string_view place)
{
    auto in = [place](const auto& list) {
        for (std::string_view p : list)
            if (p == place)
                return true;
        return false;
    };
    return in(Room1) || in(Room2) || in(WC1) || in(WC2) || in(Balcon) || in(Salon) || in(Elec) || in(Inf) ||
           in(Operation) || in(Roof) || in(Store);
}

} // namespace ts::places
