/*
 * Records the reader's position in thousandths, or throws once cancelled.
 */
#include "importer/bank_progress.h"

#include <algorithm>

void BankProgress::at(qint64 position, qint64 size)
{
    if (cancelled())
        throw BankReadCancelled();
    // An unknown size leaves the last value.
    if (size > 0)
        _permille.store(int(std::clamp<qint64>(position * 1000 / size, 0, 1000)),
                        std::memory_order_relaxed);
}
