#include "frame/UIHANDLER_Gas.h"
#include "ads/AdmobAdsManager.h"

#include <algorithm>
#include <string>

#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace rs {
namespace {

// Appends one pause-screen widget's scale to `sequence`; the pop plays on
// real time because game time stands still behind the pause screen.
void AppendScale(const Sequence& sequence, const Ref<GameObject>& widget, float to) {
    if (!widget)
        return;
    sequence.Append(Tweens::Scale(widget->transform(), to, UIHANDLER_Gas::kPauseStepSeconds)
                        .SetEase(Ease::InOutBack));
}

// A new open or close replaces one still playing, so the two never fight
// over the same widgets.
void StopPauseAnimations(std::initializer_list<const Ref<GameObject>*> widgets) {
    for (const Ref<GameObject>* widget : widgets) {
        if (*widget)
            Tweens::Kill((*widget)->transform());
    }
}

}  // namespace

void UIHANDLER_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void UIHANDLER_Gas::Start() {
    if (TaskCompleteImg)
        Tweens::Scale(TaskCompleteImg->transform(), 0.0f, 0.0001f);
}

void UIHANDLER_Gas::Update() {
    EaseGauges();
    WriteTexts();
    if (coins_.read() < 0)
        Prefs::SetInt(Keys::Coins, 0);
    ShowWarningIcons();
    // The rp half of the progress rule comes after the icons, as the display
    // always did; the coin half ran above, right after the texts.
    if (rp_.read() < 0)
        Prefs::SetInt(Keys::Rp, 0);
    if (rp_.read() >= 100) {
        Prefs::SetInt(Keys::Rp, 0);
        AddToSavedInt(Keys::Level, 1);
    }
}

void UIHANDLER_Gas::LateUpdate() {
    NoteWarning();
    if (Minimap && NavigationCanvas)
        Minimap->enabled = NavigationCanvas->enabled() && NavigationCanvas->isActiveAndEnabled();
}

void UIHANDLER_Gas::NoteWarning() {
    GamePlayHandler_Gas* lines = GamePlayHandler_Gas::instance.get();
    if (!lines || !lines->WarningText || lines->WarningText->text() == warningSeen_)
        return;
    warningSeen_ = lines->WarningText->text();
    warningSince_ = Time::time();
}

void UIHANDLER_Gas::ClearWarningOnceRead() {
    GamePlayHandler_Gas* lines = GamePlayHandler_Gas::instance.get();
    if (!lines || !lines->WarningText)
        return;
    NoteWarning();
    const std::string shown = warningSeen_;
    const float left = kWarningSeconds - (Time::time() - warningSince_);
    if (shown.empty() || left <= 0) {
        SetText(lines->WarningText, "");
        return;
    }
    // Only this warning goes: a newer one keeps its own time.
    Invoke(
        [shown] {
            GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
            if (game && game->WarningText && game->WarningText->text() == shown)
                SetText(game->WarningText, "");
        },
        left);
}

void UIHANDLER_Gas::EaseGauges() {
    const float t = std::clamp(2 * Time::deltaTime(), 0.0f, 1.0f);
    trashvalue = (10 - trash_.read()) / 10.0f;
    EaseFill(trashImg, trashvalue, t);
    PetrolValue = petrol_.read() / 100.0f;
    EaseFill(PetrolImage, PetrolValue, t);
    ShopStockValue = shopStock_.read() / 10.0f;
    EaseFill(ShopStockImage, ShopStockValue, t);
}

void UIHANDLER_Gas::WriteTexts() {
    const std::string coins = "$" + ToString(coins_.read());
    SetText(CoinText, coins);
    SetText(CoinText2, coins);
    SetText(PetrolText, ToString(petrol_.read()) + "KG");
    SetText(RP, "<color=white>" + ToString(rp_.read()) + "</color>RP");
    SetText(lEVEL, "LEVEL <color=white>" + std::to_string(static_cast<int64_t>(level_.read()) + 1) +
                       "</color>");
}

void UIHANDLER_Gas::ShowWarningIcons() {
    SetShown(NoCustomer, trash_.read() > 9);
    SetShown(NoStock, shopStock_.read() < 1);
    SetShown(NoFuel, petrol_.read() < 11);
}

void UIHANDLER_Gas::WarningTextHide() {
    Invoke([this] { HideText(); }, kWarningSeconds);
}

void UIHANDLER_Gas::HideText() {
    GamePlayHandler_Gas* lines = GamePlayHandler_Gas::instance.get();
    if (!lines)
        return;
    SetText(lines->WarningText, "");
    // The warning took the task line too; a step still open shows its line again.
    SetText(lines->TaskText, lines->OpenTaskText());
}

void UIHANDLER_Gas::onPausebtnClick() {
    if (PauseCanvas)
        PauseCanvas->setEnabled(true);
    SetShown(PausePannel, true);

    StopPauseAnimations({&PauseBG, &HomeBtn, &ResumeBtn});
    Sequence open = Tweens::NewSequence(this).SetUnscaled(true);
    AppendScale(open, PauseBG, 1);
    AppendScale(open, HomeBtn, 1);
    AppendScale(open, ResumeBtn, 1);

    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
    Pause = true;
    Time::setTimeScale(0);
    Log::Info("PauseBtnClick");
    if (AdmobAdsManager* ads = AdmobAdsManager::Instance.get())
        ads->ShowInterstitial();
}

void UIHANDLER_Gas::Resume() {
    Pause = false;

    StopPauseAnimations({&PauseBG, &HomeBtn, &ResumeBtn});
    Sequence close = Tweens::NewSequence(this).SetUnscaled(true);
    AppendScale(close, ResumeBtn, 0);
    AppendScale(close, HomeBtn, 0);
    AppendScale(close, PauseBG, 0);
    close.AppendCallback([this] {
        SetShown(PausePannel, false);
        if (PauseCanvas)
            PauseCanvas->setEnabled(false);
    });

    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
    // The game moves again at once; the screen closes over it.
    Time::setTimeScale(1);
}

void UIHANDLER_Gas::Home() {
    // Time scale is process-wide: leaving paused would freeze the next scene.
    Time::setTimeScale(1);
    Engine::Current().scenes().LoadScene("Loading");
}

}  // namespace rs
