// The shift report: one CSV row (RFC 4180, CRLF line ends) for every charge
// of penalty points, in the order charged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "line/charges.h"

namespace tramdesk {

inline constexpr std::string_view kReportHeader =
    "clock,cause,run,entry,scheduled,actual,points,total";

// The cause as the report's cause column names it.
std::string_view causeName(ChargeCause cause);

std::string shiftReport(const std::vector<Charge>& charges);

}  // namespace tramdesk
