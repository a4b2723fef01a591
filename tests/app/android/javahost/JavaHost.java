// A plain-JDK stand-in for the Android app: loads the game's library through
// the host activity class, refuses to be used before a surface, creates a
// phone's surface, plays a script of touches (computed from the surface's
// size, as a finger on the screen would land) at 60 frames per second of
// game time, compares the frames the script takes shots of with the headless runner's screenshots of the same moments (the map's
// frame, and any that differs, is written as PNG), checks the
// host calls it answered, destroys the game and checks that everything
// after is refused.
//
// The phone's services go through an ArchiveHost: with --archive the game
// has no asset directory at all and reads every asset from the archive,
// as from an APK; the sound calls it receives must be the effects and music
// of the headless trace of the same script, an interstitial comes and goes
// on the loading screen through the AdMob forwarding, a title link reaches
// the address method, and the run ends with the "JavaHost services:" line.
// With --assets the same script plays from a directory (the comparison run
// of level 1's first frame).
//
// Usage: JavaHost (--archive FILE --trace FILE | --assets DIR) --data DIR --script FILE --reference DIR --out DIR
// Exit status 0 when every check passed.
package com.partymakeover.javahost;

import com.partymakeover.host.GameHost;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipFile;
import javax.imageio.ImageIO;

public final class JavaHost {
    static final int WIDTH = 1080, HEIGHT = 2340;  // pixels: a common phone
    static final float DENSITY = 2.625f;           // pixels per dp of such a phone
    static final float FRAME = 1f / 60;            // seconds
    static final float DESIGN_WIDTH = 640;         // design units across the portrait screen
    static final int DOWN = 0, UP = 1, MOVE = 2;   // MotionEvent actions

    // Host calls the game makes from launch to level 1 with a back key on the
    // title screen and the way home through the loading screen: advert
    // start-up, the exit dialog, then the loading screen's network checks and
    // the first network of the rotation.
    static final List<String> EXPECTED_CALLS =
        List.of("allLoadAd", "SetBannerAndInterstitial", "displayAppLovinBennerAd", "AlertDialougeBox 0",
                "NetworkisConnected", "NetworkisConnected", "displayAppLovinFullAd");

    static int passed = 0, failed = 0;

    static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        Map<String, String> opt = new HashMap<>();
        for (int i = 0; i + 1 < args.length; i += 2) opt.put(args[i], args[i + 1]);
        File out = new File(opt.get("--out"));
        out.mkdirs();

        String archivePath = opt.get("--archive");
        ZipFile archive = archivePath == null ? null : new ZipFile(archivePath);
        String assetDir = archive == null ? opt.get("--assets") : "";  // none at all with the archive
        host = new ArchiveHost(archive);
        if (archive != null) System.out.printf("the archive holds %d assets%n", archive.size());

        ByteBuffer frame = ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4);
        refusedBeforeTheSurface(frame);
        check(Host.applovinIdSet() != null, "applovinIdSet answers a string");
        check(!Host.nativeSetHost(null), "no host object is refused");
        check(Host.nativeSetHost(host), "the host's services taken before the surface");
        check(!Host.nativePluginEvent("onAdMobExploded", "gameover", ""), "an unknown plugin event is refused");
        check(Host.nativeSetDirectories(opt.get("--data"), assetDir), "directories taken");
        check(!Host.nativeSetDrawThreads(0), "no drawing threads is refused");
        check(Host.nativeSetDrawThreads(2), "two drawing threads taken before the surface");
        check(!Host.nativeSurfaceCreated(0, HEIGHT, DENSITY), "a surface of no width is refused");
        check(host.logSeen(GameHost.LOG_WARN, "surface refused: 0 x " + HEIGHT),
              "the refusal reaches the host's log as a warning");
        check(!Host.nativeSurfaceCreated(WIDTH, HEIGHT, Float.NaN), "a density that is not a number is refused");
        check(Host.nativeSurfaceCreated(WIDTH, HEIGHT, DENSITY), "surface created");
        check(host.logSeen(GameHost.LOG_INFO, "the game launches at the next frame"),
              "the log reaches the host before the launch, as information");
        check(Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface changed to the same size");
        check(!Host.nativeSetDirectories(opt.get("--data"), assetDir), "directories refused once launched");
        check(!Host.nativeSetHost(host), "the host's services refused once launched");
        refusedBadFrames();
        check(Host.nativeFrame(frame, FRAME), "the first frame launches the game");

        long start = System.nanoTime();
        int frames = play(Files.readAllLines(new File(opt.get("--script")).toPath()), frame, out,
                          new File(opt.get("--reference")));
        double wall = (System.nanoTime() - start) / 1e9;
        System.out.printf("played %d frames in %.2f s; %d drawn at %dx%d, %.2f ms each; %.3f ms a step%n", frames,
                          wall, drawn, WIDTH, HEIGHT, drawNanos / 1e6 / drawn, stepNanos / 1e6 / (frames - drawn));

        System.out.printf("level 1's first frame (%s): %.2f ms%n", archive == null ? "directory" : "archive",
                          levelFirstFrameNanos / 1e6);

        List<String> calls = Host.takeCalls();
        check(calls.equals(EXPECTED_CALLS), "host calls " + calls + ", expected " + EXPECTED_CALLS);

        check(Host.nativeDestroy(), "destroy");
        if (archive != null) servicesChecks(new File(opt.get("--trace")));
        check(!Host.nativeDestroy(), "a second destroy is refused");
        check(!Host.nativeSurfaceCreated(WIDTH, HEIGHT, DENSITY), "no surface after destroy");
        refusedAfterDestroy(frame);
        if (failed > 0) {
            System.out.println("the library's last log lines:");
            for (String line : host.lastLogLines()) System.out.println("  " + line);
        }
        System.out.println("JavaHost: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    static final Pattern TRACED_SOUND =
        Pattern.compile("\"ev\":\"(effect|music)\",\"file\":\"((?:[^\"\\\\]|\\\\.)*)\",\"loop\":(true|false)");
    static final Pattern TRACED_URL = Pattern.compile("\"ev\":\"url\",\"address\":\"([^\"]*)\"");

    // What the phone's services received, against the headless trace of the
    // same script, and the services line.
    static void servicesChecks(File trace) throws IOException {
        List<String> traced = new ArrayList<>(), tracedUrls = new ArrayList<>();
        for (String line : Files.readAllLines(trace.toPath())) {
            Matcher m = TRACED_SOUND.matcher(line);
            if (m.find()) traced.add(m.group(1) + " " + m.group(2).replace("\\\"", "\"") + " " + m.group(3));
            Matcher u = TRACED_URL.matcher(line);
            if (u.find()) tracedUrls.add(u.group(1).replace("\\/", "/"));
        }
        List<String> sounds = host.soundsSoFar();
        check(!sounds.isEmpty() && sounds.equals(traced),
              "sound calls (file, loop, in order) " + sounds + "\n  equal the headless trace's " + traced);
        check(!host.addresses.isEmpty() && host.addresses.equals(tracedUrls),
              "addresses opened " + host.addresses + " equal the headless trace's " + tracedUrls);
        check(host.analytics.contains("LoadingScreen"), "the loading screen came: " + host.analytics);
        check(host.refusedEvents.isEmpty(), "every advert event taken: refused " + host.refusedEvents);
        check(host.filesRead == 0, "no asset read from files (" + host.filesRead + ")");
        check(host.packageRead == host.archiveReads.get() && host.packageRead > 0,
              "the library read " + host.packageRead + " assets from the package, the host served "
                  + host.archiveReads.get());
        long[] counts = {host.soundCalls.get(), host.archiveReads.get(), host.filesRead, host.advertCalls.get(),
                         host.advertEvents.get(), host.analyticsEvents.get(), host.addresses.size(),
                         host.logLines.get()};
        for (int i = 0; i < counts.length; ++i)
            if (i != 2) check(counts[i] > 0, "services count " + i + " is above 0");
        System.out.printf("JavaHost services: %d sound calls, %d assets read from the archive, %d assets read from "
                              + "files, %d advert plugin calls, %d advert events reported back, %d analytics events, "
                              + "%d addresses opened, %d log lines received%n",
                          counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6], counts[7]);
    }

    static void refusedBeforeTheSurface(ByteBuffer frame) {
        check(!Host.nativeFrame(frame, FRAME), "frame before the surface is refused");
        check(!Host.nativeStep(FRAME), "step before the surface is refused");
        check(!Host.nativeTouch(DOWN, 10, 10), "touch before the surface is refused");
        check(!Host.nativeBackKey(), "back key before the surface is refused");
        check(!Host.nativePause(), "pause before the surface is refused");
        check(!Host.nativeResume(), "resume before the surface is refused");
        check(!Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface change before the surface is refused");
        check(!Host.nativeDestroy(), "destroy before the surface is refused");
    }

    static void refusedBadFrames() {
        check(!Host.nativeFrame(null, FRAME), "a frame without a buffer is refused");
        check(!Host.nativeFrame(ByteBuffer.allocate(WIDTH * HEIGHT * 4), FRAME), "a heap buffer is refused");
        check(!Host.nativeFrame(ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4 - 1), FRAME),
              "a buffer one byte short is refused");
        ByteBuffer ok = ByteBuffer.allocateDirect(WIDTH * HEIGHT * 4);
        check(!Host.nativeFrame(ok, Float.NaN), "a frame time that is not a number is refused");
        check(!Host.nativeFrame(ok, -FRAME), "a negative frame time is refused");
        check(!Host.nativeStep(Float.POSITIVE_INFINITY), "an endless step is refused");
        check(!Host.nativeTouch(5, 10, 10), "a second finger is refused");
        check(!Host.nativeTouch(DOWN, Float.NaN, 10), "a touch that is not a number is refused");
    }

    static void refusedAfterDestroy(ByteBuffer frame) {
        check(!Host.nativeFrame(frame, FRAME), "frame after destroy is refused");
        check(!Host.nativeStep(FRAME), "step after destroy is refused");
        check(!Host.nativeTouch(DOWN, 10, 10), "touch after destroy is refused");
        check(!Host.nativeBackKey(), "back key after destroy is refused");
        check(!Host.nativePause(), "pause after destroy is refused");
        check(!Host.nativeResume(), "resume after destroy is refused");
        check(!Host.nativeSurfaceChanged(WIDTH, HEIGHT, DENSITY), "surface change after destroy is refused");
    }

    // --- the script -----------------------------------------------------------

    static final Pattern COMMAND = Pattern.compile("\\{\"(\\w+)\": *(.*)\\}");
    static final Pattern PLUGIN = Pattern.compile("\"plugin\": *\"(\\w+)\"(?:, *\"name\": *\"([^\"]*)\")?");
    static final Pattern POINT = Pattern.compile("\\[ *(-?[0-9.]+), *(-?[0-9.]+) *\\]");

    // The game steps every 1/60 s; the host draws the frames shots are taken
    // of and one in SHOWN_EVERY besides (two a second), which keeps the test
    // quick: a drawn 1080 x 2340 frame costs about as much as 60 steps.
    static final int SHOWN_EVERY = 30;
    static int frames = 0, drawn = 0;
    static long drawNanos = 0, stepNanos = 0;
    static ArchiveHost host;
    // Between the map's shot and level 1's first: the longest frame is the
    // one that builds the level's scene and loads its pictures.
    static boolean timingLevelStart = false;
    static long levelFirstFrameNanos = 0;
    static boolean shotNext = false;  // the command being played is followed by a shot

    static void step(ByteBuffer frame, boolean last) {
        boolean show = (last && shotNext) || frames % SHOWN_EVERY == 0;
        long t0 = System.nanoTime();
        boolean ok = show ? Host.nativeFrame(frame, FRAME) : Host.nativeStep(FRAME);
        long took = System.nanoTime() - t0;
        if (show) drawNanos += took; else stepNanos += took;
        if (timingLevelStart && !show) levelFirstFrameNanos = Math.max(levelFirstFrameNanos, took);
        if (!ok)
            throw new IllegalStateException("frame refused");
        ++frames;
        if (show) ++drawn;
    }

    // Engine space (design units, origin bottom-left, y up) to surface pixels
    // (origin top-left): the 640 design units span the portrait screen's width.
    static void touch(int action, String point) {
        Matcher m = POINT.matcher(point);
        if (!m.matches()) throw new IllegalArgumentException("not a point: " + point);
        float perUnit = WIDTH / DESIGN_WIDTH;
        float x = Float.parseFloat(m.group(1)) * perUnit;
        float y = HEIGHT - Float.parseFloat(m.group(2)) * perUnit;
        if (!Host.nativeTouch(action, x, y)) throw new IllegalStateException("touch refused");
    }

    // The headless script's commands, one event then one frame each, as the
    // headless runner plays them.
    static int play(List<String> lines, ByteBuffer frame, File out, File reference) throws IOException {
        int shot = 0;
        lines = lines.stream().filter(l -> !l.isBlank()).toList();
        for (int at = 0; at < lines.size(); ++at) {
            String line = lines.get(at);
            shotNext = at + 1 < lines.size() && lines.get(at + 1).contains("\"shot\"");
            Matcher m = COMMAND.matcher(line.trim());
            if (!m.matches()) throw new IllegalArgumentException("not a command: " + line);
            String arg = m.group(2).trim();
            switch (m.group(1)) {
                case "wait": {
                    int n = (int) Math.ceil(Double.parseDouble(arg) * 60 - 1e-6);
                    for (int i = 0; i < n; ++i) step(frame, i == n - 1);
                    break;
                }
                case "tap": touch(DOWN, arg); step(frame, false); touch(UP, arg); step(frame, true); break;
                case "began": touch(DOWN, arg); step(frame, true); break;
                case "moved": touch(MOVE, arg); step(frame, true); break;
                case "ended": touch(UP, arg); step(frame, true); break;
                case "plugin": {
                    // The SDK's callback, from its own thread; no frame, as the headless runner plays it.
                    Matcher p = PLUGIN.matcher(line);
                    if (!p.find()) throw new IllegalArgumentException("not a plugin event: " + line);
                    host.report(p.group(1), p.group(2) == null ? "" : p.group(2), "");
                    break;
                }
                case "key":
                    if (!Host.nativeBackKey()) throw new IllegalStateException("back key refused");
                    step(frame, true);
                    break;
                case "shot": {
                    String name = String.format("%02d_%s.png", ++shot, arg.replace("\"", ""));
                    BufferedImage picture = toImage(frame);
                    boolean matches = compareWithReference(picture, new File(reference, name), name);
                    // The map as the phone shows it, and any frame that differs.
                    if (name.endsWith("_map.png") || !matches) ImageIO.write(picture, "png", new File(out, name));
                    if (name.endsWith("_title.png")) pauseAndResume(frame);
                    timingLevelStart = name.endsWith("_map.png");
                    break;
                }
                default: throw new IllegalArgumentException("unknown command: " + line);
            }
        }
        return frames;
    }

    // While paused the game stands still: frames show the same picture, and
    // the later shots still match the headless run, which never paused.
    static void pauseAndResume(ByteBuffer frame) {
        check(Host.nativePause(), "pause");
        check(Host.nativeFrame(frame, FRAME), "a frame while paused");
        ByteBuffer still = ByteBuffer.allocateDirect(frame.capacity());
        still.put(frame.duplicate()).flip();
        for (int i = 0; i < 3; ++i) Host.nativeFrame(frame, FRAME);
        check(frame.duplicate().clear().equals(still), "the picture stands still while paused");
        check(Host.nativeResume(), "resume");
    }

    static BufferedImage toImage(ByteBuffer rgba) {
        int[] pixels = new int[WIDTH * HEIGHT];
        rgba.duplicate().clear().order(ByteOrder.BIG_ENDIAN).asIntBuffer().get(pixels);
        for (int i = 0; i < pixels.length; ++i) pixels[i] = Integer.rotateRight(pixels[i], 8);  // RGBA to ARGB
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, WIDTH, HEIGHT, pixels, 0, WIDTH);
        return image;
    }

    // --- the comparison ---------------------------------------------------------

    static final int GRID = 12;         // reference pixels between two samples
    static final int CHANNEL_SLACK = 24; // of 255: filtering at another resolution
    static final double MIN_MATCHING = 0.95;  // of the samples: particles are random

    // Samples the reference on a grid where it is flat (5 x 5 pixels of one
    // colour: no edge, where the two resolutions filter differently) and
    // compares each with the frame's pixel at the same place on the screen.
    static boolean compareWithReference(BufferedImage frame, File referenceFile, String name) throws IOException {
        if (!referenceFile.exists()) {
            check(false, name + ": no reference shot " + referenceFile);
            return false;
        }
        BufferedImage ref = ImageIO.read(referenceFile);
        double perPixel = (double) WIDTH / ref.getWidth();
        int samples = 0, matching = 0;
        for (int y = 2; y + 2 < ref.getHeight(); y += GRID) {
            for (int x = 2; x + 2 < ref.getWidth(); x += GRID) {
                if (!flat(ref, x, y)) continue;
                int fx = (int) ((x + 0.5) * perPixel), fy = (int) ((y + 0.5) * perPixel);
                if (fy >= HEIGHT) continue;
                ++samples;
                if (close(ref.getRGB(x, y), frame.getRGB(fx, fy))) ++matching;
            }
        }
        double share = samples == 0 ? 0 : (double) matching / samples;
        System.out.printf("%s: %d of %d flat samples match the headless shot (%.1f%%)%n", name, matching, samples,
                          share * 100);
        boolean ok = samples > 1000 && share >= MIN_MATCHING;
        check(ok, name + " matches the headless shot");
        return ok;
    }

    static boolean flat(BufferedImage image, int x, int y) {
        int c = image.getRGB(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.getRGB(x + dx, y + dy) != c) return false;
        return true;
    }

    static boolean close(int a, int b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (Math.abs((a >>> shift & 255) - (b >>> shift & 255)) > CHANNEL_SLACK) return false;
        return true;
    }
}
