// The app's side of the phone's services as the Java host plays it: assets
// from one archive packed like an APK's (or from nowhere, when the game is
// given an asset directory), sound calls recorded in order, AdMob and Unity
// Ads standing in for their SDKs (the AdMob interstitial loads as soon as
// it is asked for; the SDK's callbacks come back from a thread of their
// own, as a real SDK's do), analytics, addresses and log lines counted.
package com.partymakeover.javahost;

import com.partymakeover.host.GameHost;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

final class ArchiveHost implements GameHost {
    final AtomicInteger soundCalls = new AtomicInteger(), archiveReads = new AtomicInteger(),
                        advertCalls = new AtomicInteger(), advertEvents = new AtomicInteger(),
                        analyticsEvents = new AtomicInteger(), logLines = new AtomicInteger();
    // From the library's own count, logged when the view is destroyed; -1 until then.
    volatile long filesRead = -1, packageRead = -1;
    final List<String> sounds = new ArrayList<>();      // "effect NAME loop" and "music NAME loop", in order
    final List<String> addresses = new ArrayList<>();
    final List<String> analytics = new ArrayList<>();   // event names
    final List<String> pictures = new ArrayList<>();
    final List<String> refusedEvents = new ArrayList<>();
    private final List<String> lastLog = new ArrayList<>();
    private final ZipFile archive;  // null: the game reads a directory
    private final Set<String> adMobLoaded = new HashSet<>();
    private int nextStream = 1;
    private boolean musicPlaying;

    ArchiveHost(ZipFile archive) { this.archive = archive; }

    // --- sound ----------------------------------------------------------------
    public void preloadEffect(String asset) { soundCalls.incrementAndGet(); }
    public synchronized int playEffect(String asset, boolean loop, float pitch, float pan, float gain) {
        soundCalls.incrementAndGet();
        sounds.add("effect " + asset + " " + loop);
        return nextStream++;
    }
    public void stopEffect(int stream) { soundCalls.incrementAndGet(); }
    public void stopAllEffects() { soundCalls.incrementAndGet(); }
    public void pauseAllEffects() { soundCalls.incrementAndGet(); }
    public void resumeAllEffects() { soundCalls.incrementAndGet(); }
    public void setEffectsVolume(float volume) { soundCalls.incrementAndGet(); }
    public synchronized void playMusic(String asset, boolean loop) {
        soundCalls.incrementAndGet();
        sounds.add("music " + asset + " " + loop);
        musicPlaying = true;
    }
    public synchronized void stopMusic() { soundCalls.incrementAndGet(); musicPlaying = false; }
    public void pauseMusic() { soundCalls.incrementAndGet(); }
    public void resumeMusic() { soundCalls.incrementAndGet(); }
    public void setMusicVolume(float volume) { soundCalls.incrementAndGet(); }
    public synchronized boolean isMusicPlaying() { return musicPlaying; }

    // --- packaged assets ------------------------------------------------------
    public long assetLength(String name) {
        ZipEntry entry = archive == null ? null : archive.getEntry(name);
        return entry == null || entry.isDirectory() ? -1 : entry.getSize();
    }
    public byte[] readAsset(String name) {
        ZipEntry entry = archive == null ? null : archive.getEntry(name);
        if (entry == null) return null;
        try (InputStream in = archive.getInputStream(entry)) {
            archiveReads.incrementAndGet();
            return in.readAllBytes();
        } catch (IOException e) {
            return null;
        }
    }

    // --- adverts and analytics --------------------------------------------------
    public void adMobInit() { advertCalls.incrementAndGet(); }
    public void adMobCache(String name) {
        advertCalls.incrementAndGet();
        synchronized (this) { adMobLoaded.add(name); }
        report("onAdMobLoaded", name, "");
    }
    public synchronized boolean adMobIsAvailable(String name) {
        advertCalls.incrementAndGet();
        return adMobLoaded.contains(name);
    }
    public void adMobShow(String name) {
        advertCalls.incrementAndGet();
        if (!adMobIsAvailable(name)) return;
        report("onAdMobWillPresentFullScreen", name, "");
        report("onAdMobDismissedFullScreen", name, "");
    }
    public void unityAdsInit() { advertCalls.incrementAndGet(); }
    public void unityAdsCache(String placement) { advertCalls.incrementAndGet(); }
    public boolean unityAdsIsReady(String placement) { advertCalls.incrementAndGet(); return false; }
    public void unityAdsShow(String placement) { advertCalls.incrementAndGet(); }
    public void analyticsInit() {}
    public synchronized void logEvent(String name, String[] keysAndValues) {
        analyticsEvents.incrementAndGet();
        analytics.add(name);
    }
    public void setAnalyticsCollectionEnabled(boolean enabled) {}

    // --- the rest -------------------------------------------------------------
    public synchronized void openAddress(String address) { addresses.add(address); }
    static final Pattern READS = Pattern.compile("assets read: (\\d+) from the package, (\\d+) from files");
    public void log(int priority, String tag, String text) {
        logLines.incrementAndGet();
        Matcher m = READS.matcher(text);
        if (m.find()) {
            packageRead = Long.parseLong(m.group(1));
            filesRead = Long.parseLong(m.group(2));
        }
        synchronized (lastLog) {
            lastLog.add(level(priority) + " [" + tag + "] " + text);
            if (lastLog.size() > 40) lastLog.remove(0);
        }
    }
    public synchronized void pictureSaved(String path) { pictures.add(path); }

    // A listener event as the SDK reports it: from its own thread.
    void report(String event, String name, String detail) {
        boolean[] taken = new boolean[1];
        Thread sdk = new Thread(() -> taken[0] = Host.nativePluginEvent(event, name, detail), "sdk");
        sdk.start();
        try {
            sdk.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        if (taken[0]) {
            advertEvents.incrementAndGet();
        } else {
            synchronized (this) { refusedEvents.add(event); }
        }
    }

    static String level(int priority) {
        return priority == LOG_INFO ? "I" : priority == LOG_WARN ? "W" : priority == LOG_ERROR ? "E" : "?" + priority;
    }
    // Whether a recent line holds the text and came with the priority.
    boolean logSeen(int priority, String text) {
        String start = level(priority) + " [";
        synchronized (lastLog) {
            return lastLog.stream().anyMatch(line -> line.startsWith(start) && line.contains(text));
        }
    }
    List<String> lastLogLines() {
        synchronized (lastLog) { return new ArrayList<>(lastLog); }
    }
    synchronized List<String> soundsSoFar() { return new ArrayList<>(sounds); }
}
