#pragma once
// The ad manager's object, made by every scene a run can start in. The first
// one made becomes the manager and stays to the end of the run; those made
// later by other scenes destroy themselves.

namespace rs {

// Makes the "AdmobAdsManager" object with its settings from data/ads.json.
// A broken settings file is reported as an error naming the file and the
// problem, and the run goes on without advertisements.
void AddAdManager();

}  // namespace rs
