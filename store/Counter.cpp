#include "store/Counter.h"

#include "frame/instance_rules.h"

namespace rs {

// The counter's behaviour is being built; shoppers can already reach it.
void Counter::Awake() {
    RegisterOverwrite(instance, *this);
}

void Counter::AddToCounter(Cart&, Customer&) {}

void Counter::AddToCart(Cart& pd, Customer&) {
    pd.scaned = true;
}

void Counter::Buy() {}

}  // namespace rs
