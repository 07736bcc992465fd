-- Shared by the session scripts: the test's tracks, The Quorvel's parameters as Ardour shows them,
-- and helpers for rendering and recording results. Paths come from the driver through `arg`.

local M = {}

M.work = arg[1]
M.session_dir = M.work .. "/session"
M.session_name = "quorvel"
M.rate = 48000
M.length = 2 * M.rate

M.tracks = { { name = "Mono", channels = 1 }, { name = "Stereo", channels = 2 } }

-- Ardour's view of the plug-in's controls, in host order; `set` is the normalised value the session
-- stores (nil: left at its default), `mix` is automated instead.
M.parameters = {
	{ label = "Enabled",       default = 1.0 },
	{ label = "Input Hidden",  default = 0.75,       set = 0.625 },
	{ label = "Output Hidden", default = 0.45,       set = 0.4 },
	{ label = "Input",         default = 0.5,        set = 0.6 },
	{ label = "Output",        default = 0.5,        set = 0.4 },
	{ label = "Mix",           default = 1.0 },
	{ label = "Bias",          default = 1.0,        set = 0.0 },
	{ label = "Bias",          default = 0.54,       set = 0.6 },
	{ label = "Distortion",    default = 1.0 },
	{ label = "Waveshaper",    default = 0.0,        set = 1.0 },
	{ label = "Gain",          default = 0.65,       set = 0.7 },
	{ label = "Post Low-pass", default = 0.7309649,  set = 0.8 },
	{ label = "Pre High-pass", default = 0.1983183,  set = 0.25 },
	{ label = "Compensate",    default = 0.45,       set = 0.5 },
	{ label = "Mix",           default = 0.6,        set = 0.8 },
	{ label = "Oversampling",  default = 0.2,        set = 0.6 },
	{ label = "Multi-band",    default = 1.0 },
	{ label = "Sep. Freq.",    default = 0.3191367,  set = 0.35 },
	{ label = "Low volume",    default = 0.1875,     set = 0.3 },
	{ label = "High volume",   default = 0.525,      set = 0.55 },
	{ label = "Ladder",        default = 1.0 },
	{ label = "Mode",          default = 0.2,        set = 0.0 },
	{ label = "Frequency",     default = 0.7019869,  set = 0.65 },
	{ label = "Resonance",     default = 0.0,        set = 0.3 },
	{ label = "Drive",         default = 0.1105,     set = 0.2 },
}
-- Control indices of `pluginEnabled` and `mix`.
M.enabled = 0
M.mix = 5

-- The automated global mix: fully wet, then down to fully dry between 0.8 s and 1.2 s.
M.mix_automation = { { 0, 1.0 }, { 0.8, 1.0 }, { 1.2, 0.0 }, { 2.0, 0.0 } }

function M.fail (message)
	io.stderr:write ("FAIL: " .. message .. "\n")
	pcall (close_session)
	os.exit (1)
end

function M.check (condition, message)
	if not condition then M.fail (message) end
end

function M.say (...)
	print (...)
	io.stdout:flush ()
end

-- Lets the engine run for a while: Ardour hands control changes to the plug-in only in its process
-- cycle, and a fresh instance first has to fade in from its first preparation.
function M.settle (seconds)
	ARDOUR.LuaAPI.usleep (math.floor ((seconds or 1.0) * 1000000))
end

function M.start_engine ()
	M.check (AudioEngine:set_backend ("None (Dummy)", "", "") ~= nil, "no dummy audio backend")
end

function M.track (name)
	local route = Session:route_by_name (name)
	M.check (not route:isnil (), "no track " .. name)
	return route
end

function M.quorvel (route)
	local processor = route:nth_plugin (0)
	M.check (not processor:isnil (), "no plug-in on " .. route:name ())
	local plugin = processor:to_insert ():plugin (0)
	M.check (plugin:name () == "The Quorvel", "unexpected plug-in " .. plugin:name () .. " on " .. route:name ())
	return processor
end

function M.get (processor, index)
	local value = ARDOUR.LuaAPI.get_processor_param (processor, index, true)
	return value
end

function M.set (processor, index, value)
	M.check (ARDOUR.LuaAPI.set_processor_param (processor, index, value), "cannot set parameter " .. index)
end

local manifest = nil

function M.open_manifest (name)
	manifest = io.open (M.work .. "/" .. name, "w")
end

function M.record (...)
	manifest:write (table.concat ({ ... }, "\t") .. "\n")
	manifest:flush ()
end

-- Bounces the track's playlist through its processors up to the endpoint (by default its fader,
-- excluded, whose declick would colour the start) and records the rendered files under the given kind.
function M.render (route, kind, endpoint, include_endpoint)
	M.say ("rendering " .. route:name () .. " " .. kind)
	local track = route:to_track ()
	endpoint = endpoint or route:amp ()
	local region = track:bounce_range (0, M.length, ARDOUR.InterThreadInfo (), endpoint, include_endpoint or false,
	                                   route:name () .. "-" .. kind)
	M.check (not region:isnil (), "bouncing " .. kind .. " on " .. route:name () .. " failed")
	local audio = region:to_audioregion ()
	local files = {}
	for c = 0, audio:n_channels () - 1 do
		files[#files + 1] = region:source (c):to_filesource ():path ()
	end
	M.record ("render", route:name (), kind, table.unpack (files))
	return region
end

-- The controls Ardour shows: the 25 parameters with their names and default positions, then the
-- bypass control that JUCE's VST3 client adds.
function M.check_controls (processor)
	local plugin = processor:to_insert ():plugin (0)
	M.check (plugin:parameter_count () == #M.parameters + 1, "Ardour shows " .. plugin:parameter_count () .. " controls")
	for i, p in ipairs (M.parameters) do
		local index = i - 1
		M.check (plugin:parameter_is_input (index) and plugin:parameter_is_control (index), "control " .. index .. " is no input")
		M.check (plugin:parameter_label (index) == p.label, "control " .. index .. " is named " .. plugin:parameter_label (index))
		local value = M.get (processor, index)
		M.check (math.abs (value - p.default) < 1e-6, p.label .. " starts at " .. value .. " instead of " .. p.default)
	end
	M.check (plugin:parameter_label (#M.parameters) == "Bypass", "the last control is " .. plugin:parameter_label (#M.parameters))
end

-- Exports the session's master bus over the test's range, as the export dialog would, with the
-- 32-bit float WAV preset that the driver installs.
function M.export (kind)
	M.say ("exporting " .. kind)
	local folder = M.work .. "/export-" .. kind
	local export = Session:simple_export ()
	M.check (export:set_preset ("5d1b0a3e-8f4c-4c1e-9a55-2f0d3c7b9e61"), "no export preset")
	export:set_folder (folder)
	export:set_range (0, M.length)
	M.check (export:check_outputs (), "nothing to export")
	M.check (export:run_export (), "the export failed")
	M.record ("export", kind, folder)
end

function M.record_parameters (processor, route, kind)
	local plugin = processor:to_insert ():plugin (0)
	for i, p in ipairs (M.parameters) do
		local index = i - 1
		M.record ("parameter", route:name (), kind, index, plugin:parameter_label (index), string.format ("%.9g", M.get (processor, index)))
	end
end

return M
