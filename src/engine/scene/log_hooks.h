// Hooks through which the shared unit and item rules report money, item-bag,
// command and item events. The server logs these; the client has nothing to
// record, so they accept whatever the callers pass and do nothing.
#pragma once

template <typename... Args>
inline void OnMoneyChangedStub(const Args&...) {}

template <typename... Args>
inline void LogItemBagEventStub(const Args&...) {}

template <typename... Args>
inline void LogUnitCommandEventStub(const Args&...) {}

template <typename... Args>
inline void LogUnitItemEventStub(const Args&...) {}

template <typename... Args>
inline void LogUnitItemEventStub2(const Args&...) {}
