/*
 * Carries the id, parent, title and icon label through the row's scope to its presenter, with no
 * setters, so the values stay as they were built.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// What a level-up row is created from.
class LevelUpMenuItemInitParam {
public:
    LevelUpMenuItemInitParam(int id, Engine::Transform* parent, std::string title, std::string iconLabel)
        : _id(id), _parent(parent), _title(std::move(title)), _iconLabel(std::move(iconLabel)) {}

    int Id() const { return _id; }
    Engine::Transform* Parent() const { return _parent.Get(); }
    const std::string& Title() const { return _title; }
    const std::string& IconLabel() const { return _iconLabel; }

private:
    int _id;
    // Held as a Ref while the strings are owned copies, so this object does not own the parent.
    Engine::Ref<Engine::Transform> _parent;
    std::string _title;
    std::string _iconLabel;
};
