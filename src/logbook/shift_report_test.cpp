/*
 * Compares the whole CSV text with literals, so a change to the columns, time form, cause names or
 * line ends shows up here.
 */
#include "logbook/shift_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tramdesk {
namespace {

TEST(ShiftReport, OneRowPerCharge) {
  // The two numbers after the run are the entry and the tram; the report prints the first, so the
  // second row shows 1 and not 2.
  const std::vector<Charge> charges = {
      {266 + 10, ChargeCause::kLateAdmission, "27/2", 1, 1, 266, 276, 4, 4},
      // 27/3 overtook 27/2 and is judged against 27/2's departure.
      {288, ChargeCause::kEarlyDeparture, "27/3", 1, 2, 287, 286, 1, 5},
      {605, ChargeCause::kLateDeparture, "27/7", 13, 13, 599, 604, 5, 10},
      {1439, ChargeCause::kLateExit, "27/1", 49, 48, 1419, 1439, 20, 65535},
      {1439, ChargeCause::kLeftWaiting, "27/1", 50, 50, 1410, 1439, 29, 65535},
  };
  EXPECT_EQ(shiftReport(charges),
            "clock,cause,run,entry,scheduled,actual,points,total\r\n"
            "4.36,late admission,27/2,1,4.26,4.36,4,4\r\n"
            "4.48,early departure,27/3,1,4.47,4.46,1,5\r\n"
            "10.05,late departure,27/7,13,9.59,10.04,5,10\r\n"
            "23.59,late exit,27/1,49,23.39,23.59,20,65535\r\n"
            "23.59,left waiting,27/1,50,23.30,23.59,29,65535\r\n");
  // Without charges the header still comes out, with its line end.
  EXPECT_EQ(shiftReport({}), std::string(kReportHeader) + "\r\n");
}

TEST(ShiftReport, FieldsWithSeparatorsAreQuoted) {
  const std::vector<Charge> charges = {
      {300, ChargeCause::kLateExit, "a,\"b", 1, 1, 300, 300, 1, 1},
  };
  // The 2 skips the CRLF after the header.
  EXPECT_EQ(shiftReport(charges).substr(kReportHeader.size() + 2),
            "5.00,late exit,\"a,\"\"b\",1,5.00,5.00,1,1\r\n");
}

}  // namespace
}  // namespace tramdesk
