/*
 * Keeps a banner's on-screen widget in step with its state. Loading, Show, Hide and SetPosition
 * change a field and then call Refresh, which alone decides whether the widget is made, placed or
 * switched off. Destroy and the destructor both take it away through RemoveWidget.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/banner_widget.h"

namespace rs::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdObject(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    RemoveWidget();
}

void BannerView::LoadAd(const AdRequest&) {
    if (!destroyed())
        RequestLoad();
}

void BannerView::LoadFinished(const std::optional<AdError>& error) {
    // A failed load leaves loaded_ alone, so an ad from an earlier load stays up.
    if (error) {
        Raise(&BannerView::OnAdFailedToLoad, *error);
        return;
    }
    // Must come before Refresh, which shows nothing until IsLoaded is true.
    loaded_ = true;
    Refresh();
    Raise(&BannerView::OnAdLoaded);
}

void BannerView::Show() {
    hidden_ = false;
    Refresh();
}

void BannerView::Hide() {
    hidden_ = true;
    Refresh();
}

void BannerView::SetPosition(AdPosition position) {
    position_ = position;
    Refresh();
}

void BannerView::Destroy() {
    AdObject::Destroy();
    RemoveWidget();
}

GameObject* BannerView::shownWidget() const {
    GameObject* widget = widget_.get();
    return widget && widget->activeSelf() && !widget->destroyPending() ? widget : nullptr;
}

void BannerView::Refresh() {
    const bool shown = IsLoaded() && !hidden_;
    if (!shown) {
        // The widget is only switched off, so a later Show reuses it.
        if (GameObject* widget = widget_.get())
            widget->SetActive(false);
        return;
    }
    if (!widget_) {
        // The widget's tap handler holds the banner weakly; a strong pointer there would keep the
        // banner alive through its own widget.
        std::weak_ptr<AdObject> weak = weak_from_this();
        widget_ = &detail::MakeBannerWidget(size_, [weak] {
            if (auto banner = std::static_pointer_cast<BannerView>(weak.lock()))
                banner->Tapped();
        });
    }
    widget_->SetActive(true);
    detail::PlaceBannerWidget(*widget_, size_, position_);
}

void BannerView::Tapped() {
    Raise(&BannerView::OnAdOpening);
    Raise(&BannerView::OnAdClosed);
}

void BannerView::RemoveWidget() {
    GameObject* widget = widget_.get();
    widget_.reset();
    // A banner can be let go when no engine is current; then only the reference is dropped.
    if (widget && Engine::TryCurrent())
        rs::Destroy(*widget);
}

}  // namespace rs::ads
