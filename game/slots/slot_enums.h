// The machine's enumerations, shared by its records, its data file and the
// slot math. The machine's records nest them under their own names
// (`IconInfo::IconType`, `IconInfo::Frequency`, `LineNumbersInfo::slot`).
#pragma once

#include <cstdint>

namespace zen {

enum class IconType : int32_t { Normal = 0, Bonus = 1, Scatter = 2, Wild = 3 };

// Weight class on the reel strips: a drawn symbol is kept with chance
// 1 / (value + 1), so the classes weigh 12 : 6 : 4 : 3.
enum class Frequency : int32_t { MostCommon = 0, Common = 1, LessCommon = 2, Rare = 3 };

// The row a payline crosses on a reel.
enum class SlotRow : int32_t { Top = 0, Middle = 1, Bottom = 2 };

enum class PayoutOrder : int32_t { fromLeft = 0, fromRight = 1 };

}  // namespace zen
