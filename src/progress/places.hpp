#pragma once

#include <array>
#include <string_view>

#include "progress/scenes.hpp"

// The places that "ThisLevel" holds: for each scene whose restoration places the player by the departure,
// the departures it knows, in the order it tests them. A writer's `ThisLevel` is one of these texts.

namespace ts::places {

inline constexpr std::array<std::string_view, 5> Room1 = {"TableRoom1", scenes::WC1, scenes::Salon, "Room1Cabinin",
                                                          "WishCard"};
inline constexpr std::array<std::string_view, 2> Room2 = {"TableRoom2", scenes::WC2};
inline constexpr std::array<std::string_view, 2> WC1 = {scenes::Room1, scenes::Balcon};
inline constexpr std::array<std::string_view, 2> WC2 = {scenes::Room2, scenes::Balcon};
inline constexpr std::array<std::string_view, 3> Balcon = {scenes::WC1, scenes::WC2, "BalconWindow"};
inline constexpr std::array<std::string_view, 9> Salon = {
    scenes::Room1,     "Room1Key",   scenes::Inf,     scenes::Elec, scenes::Roof,
    scenes::Operation, "CardReader", "SalonElecDoor", "SalonTell",
};
inline constexpr std::array<std::string_view, 2> Elec = {scenes::Salon, "Box"};
inline constexpr std::array<std::string_view, 2> Inf = {scenes::Salon, "InfCabinin"};
inline constexpr std::array<std::string_view, 2> Operation = {scenes::Salon, "TableOperation"};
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
