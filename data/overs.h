// Overs in the cricket notation o.b: the whole part counts complete overs,
// the first decimal the balls of an unfinished over (10.3 is ten overs and
// three balls), b running from 0 to balls-per-over - 1.
//
// Arithmetic is done in whole balls and written back in the notation, so
// sums carry and differences borrow at the team type's balls per over, and
// a difference below zero is still in the notation (3.4 - 10.2 = -6.4).
//
// Namespace tlr, like the rest of the data store.
#pragma once

#include "kit/network.h"

namespace tlr {

// Balls per over of the team type `TEAMTYPE` is positioned on (its
// BALLSOVER); 6 when it holds 0 or no team type is open.
int ballsPerOver(dbf::Workspace& tables = workspace());

// An overs value as balls, and back (a negative count gives negative overs).
long long oversToBalls(double overs, int ballsPerOver);
double ballsToOvers(long long balls, int ballsPerOver);

// a + b in overs notation; a negative b subtracts. A balls-per-over of 0
// counts as 6.
double combineTwoOvers(double a, double b, int ballsPerOver);

// The overs as a number to divide by: the complete overs and the balls of
// an unfinished one as a fraction of an over (38.2 of six-ball overs is
// 38.333..., not 38.2).
double realOvers(double overs, int ballsPerOver);

// The balls bowled in `overs` (ballsWanted), or else the economy rate: runs
// per over, rounded to 2 decimals, 99.99 when no ball was bowled.
double calcBallsBowled(bool ballsWanted, double overs, double runs, int ballsPerOver);

// True when the overs have a balls part; a negative value gives false.
bool oversHasDec(double overs);

}  // namespace tlr
