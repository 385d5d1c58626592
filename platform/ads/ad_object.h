#pragma once
// What every ad object of the SDK shares: its ad unit, whether it holds a
// loaded ad, load requests, and events raised on the main thread.
//
// Ad objects are made by their Create (or Load) functions and held in a
// shared_ptr, so an answer that comes after the holder let go finds nothing
// and is dropped. Destroy() ends an object's events at once, even those
// already raised for the end of this frame; a newer load request makes the
// answer to an older one count for nothing.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/ad_types.h"
#include "platform/ads/mobile_ads.h"

namespace rs::ads {

class AdObject : public std::enable_shared_from_this<AdObject> {
  public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    virtual void Destroy();

  protected:
    explicit AdObject(std::string unitId) : unitId_(std::move(unitId)) {}

    // Asks for an ad; LoadFinished follows on the main thread. With
    // `keepAlive` the request holds the object until it is answered.
    void RequestLoad(bool keepAlive = false);
    virtual void LoadFinished(const std::optional<AdError>& error) = 0;

    // Raises one of the object's events at the end of this frame.
    template <class Self, class... Params, class... Args>
    void Raise(AdEvent<Params...> Self::*event, Args&&... args);

    bool loaded_ = false;

  private:
    std::string unitId_;
    uint64_t latestRequest_ = 0;
    bool destroyed_ = false;
};

template <class Self, class... Params, class... Args>
void AdObject::Raise(AdEvent<Params...> Self::*event, Args&&... args) {
    std::weak_ptr<AdObject> weak = weak_from_this();
    MobileAds::Current().Raise([weak, event, ... values = std::forward<Args>(args)] {
        std::shared_ptr<AdObject> ad = weak.lock();
        if (ad && !ad->destroyed_)
            (static_cast<Self&>(*ad).*event).Invoke(values...);
    });
}

}  // namespace rs::ads
