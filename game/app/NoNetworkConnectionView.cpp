/*
 * Switches the overlay's root object on and off, doing nothing when that object is gone, and
 * passes on only the resume notifications.
 */
#include "game/app/NoNetworkConnectionView.h"

void NoNetworkConnectionView::Show() {
    if (Engine::GameObject* root = _root.Get()) root->SetActive(true);
}

void NoNetworkConnectionView::Hide() {
    if (Engine::GameObject* root = _root.Get()) root->SetActive(false);
}

void NoNetworkConnectionView::Start() {
    Hide();
}

void NoNetworkConnectionView::OnApplicationPause(bool paused) {
    if (!paused) OnApplicationResume.Invoke();
}
