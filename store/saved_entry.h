#pragma once
// Reading back one saved object of the store (a piece of furniture, a shelf
// slot, a delivery box) from the key-value store. Each read names the field
// it wants; the first key that is missing, holds another kind of value or a
// value no object can have is remembered, so the loader can skip just that
// object and say which key was wrong. The keys themselves are left as they
// are: a broken entry is never overwritten by reading it.

#include <string>
#include <string_view>

namespace rs {

class SavedEntry {
  public:
    // `what` names the object in messages ("saved furniture C1").
    SavedEntry(std::string prefix, std::string what);

    const std::string& prefix() const { return prefix_; }
    const std::string& what() const { return what_; }

    // A whole number; 0 when unusable.
    int Int(std::string_view field);
    // A whole number of 0 or more (units, counts); 0 when unusable.
    int Count(std::string_view field);
    // A finite number; 0 when unusable.
    float Float(std::string_view field);
    // A text; empty when unusable.
    std::string Text(std::string_view field);
    // Whether the key exists at all (an absent key can be a normal state).
    bool Has(std::string_view field) const;

    // Marks the entry broken because of one field's value, e.g.
    // Reject("P", "is 7, but the catalogue has 3 pieces of furniture").
    void Reject(std::string_view field, const std::string& problem);

    bool ok() const { return problem_.empty(); }
    // What was wrong, naming the key: `key "C1P" is missing`.
    const std::string& problem() const { return problem_; }
    // The whole log line for skipping the object.
    std::string SkippedMessage(std::string_view consequence) const;

  private:
    std::string Key(std::string_view field) const;
    bool Present(std::string_view field);

    std::string prefix_;
    std::string what_;
    std::string problem_;
};

}  // namespace rs
