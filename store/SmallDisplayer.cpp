/*
 * Fills a row's two texts, moving each string into its label and skipping unset labels.
 */
#include "store/SmallDisplayer.h"

#include <utility>

namespace rs {

void SmallDisplayer::Spawn(std::string t1, std::string t2) {
    if (title)
        title->setText(std::move(t1));
    if (desplay)
        desplay->setText(std::move(t2));
}

}  // namespace rs
