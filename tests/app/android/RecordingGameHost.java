// The app's GameHost as the phone services' checks see it: every call
// recorded in order (the log's lines apart), assets served from a map, the
// advert SDKs answering "not ready" unless told otherwise, and on request
// every method throwing, as a host whose services broke would.
package com.partymakeover.test;

import com.partymakeover.host.GameHost;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public final class RecordingGameHost implements GameHost {
    public volatile boolean adsReady = false;
    public volatile boolean throwEverywhere = false;
    public volatile boolean musicPlaying = false;

    private final List<String> calls = new ArrayList<>();
    private final List<String> log = new ArrayList<>();
    private final Map<String, byte[]> assets = new HashMap<>();
    private int nextStream = 1;

    private synchronized void record(String call) {
        calls.add(call);
        if (throwEverywhere) throw new IllegalStateException("the service is gone");
    }

    private static byte[] joined(List<String> lines) {
        String all = String.join("\n", lines);
        lines.clear();
        return all.getBytes(StandardCharsets.UTF_8);
    }

    // Every call since the last take, one a line, as UTF-8.
    public synchronized byte[] takeCalls() { return joined(calls); }
    // Every log line since the last take, "I tag: text" (W for a warning, E
    // for an error), as UTF-8.
    public synchronized byte[] takeLog() { return joined(log); }
    public synchronized void putAsset(String name, byte[] bytes) { assets.put(name, bytes); }

    public void preloadEffect(String asset) { record("preloadEffect " + asset); }
    public int playEffect(String asset, boolean loop, float pitch, float pan, float gain) {
        record("playEffect " + asset + " " + loop + " " + pitch + " " + pan + " " + gain);
        synchronized (this) { return nextStream++; }
    }
    public void stopEffect(int stream) { record("stopEffect " + stream); }
    public void stopAllEffects() { record("stopAllEffects"); }
    public void pauseAllEffects() { record("pauseAllEffects"); }
    public void resumeAllEffects() { record("resumeAllEffects"); }
    public void setEffectsVolume(float volume) { record("setEffectsVolume " + volume); }
    public void playMusic(String asset, boolean loop) { record("playMusic " + asset + " " + loop); }
    public void stopMusic() { record("stopMusic"); }
    public void pauseMusic() { record("pauseMusic"); }
    public void resumeMusic() { record("resumeMusic"); }
    public void setMusicVolume(float volume) { record("setMusicVolume " + volume); }
    public boolean isMusicPlaying() { record("isMusicPlaying"); return musicPlaying; }

    public long assetLength(String name) {
        record("assetLength " + name);
        synchronized (this) {
            byte[] bytes = assets.get(name);
            return bytes == null ? -1 : bytes.length;
        }
    }
    public byte[] readAsset(String name) {
        record("readAsset " + name);
        synchronized (this) { return assets.get(name); }
    }

    public void adMobInit() { record("adMobInit"); }
    public void adMobCache(String name) { record("adMobCache " + name); }
    public boolean adMobIsAvailable(String name) { record("adMobIsAvailable " + name); return adsReady; }
    public void adMobShow(String name) { record("adMobShow " + name); }
    public void unityAdsInit() { record("unityAdsInit"); }
    public void unityAdsCache(String placement) { record("unityAdsCache " + placement); }
    public boolean unityAdsIsReady(String placement) { record("unityAdsIsReady " + placement); return adsReady; }
    public void unityAdsShow(String placement) { record("unityAdsShow " + placement); }
    public void analyticsInit() { record("analyticsInit"); }
    public void logEvent(String name, String[] keysAndValues) {
        record("logEvent " + name + " " + String.join(",", keysAndValues));
    }
    public void setAnalyticsCollectionEnabled(boolean enabled) { record("setAnalyticsCollectionEnabled " + enabled); }

    public void openAddress(String address) { record("openAddress " + address); }
    public void log(int priority, String tag, String text) {
        String level = priority == LOG_INFO ? "I" : priority == LOG_WARN ? "W" : priority == LOG_ERROR ? "E" : "?" + priority;
        synchronized (this) { log.add(level + " " + tag + ": " + text); }
        if (throwEverywhere) throw new IllegalStateException("the log is gone");
    }
    public void pictureSaved(String path) { record("pictureSaved " + path); }
}
