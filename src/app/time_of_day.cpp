#include "app/time_of_day.h"

#include <QTime>

namespace velkor {

float SecondsSinceMidnight() {
    // To the millisecond: from 2^14 s (04:33) on, a float's step is coarser.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

}  // namespace velkor
